#pragma once

namespace Bolo {

// A collectible card. Level cards have types from 1 and belong to one level each; extra
// cards (100 to 103) are permanent boosts. Type 0 means no card.
class Card {
public:
    static constexpr int kFirstExtraCardType = 100;
    static constexpr int kMaxCardLevel = 5;
    // A type stops being drawn once the player owns the worth of this many level-1 cards.
    static constexpr int kFullSetOfType = 16;

    static Card createWithType(int type);

    Card() = default;
    Card(const Card&) = default;
    Card& operator=(const Card&) = default;

    virtual int getCardType() const;
    virtual void setCardType(int type);
    // The rarity, where it was copied from the catalogue.
    virtual int getCardValue() const;
    virtual void setCardValue(int value);
    virtual int getCardLevel() const;
    virtual void setCardLevel(int level);
    virtual int getCardState() const;
    virtual void setCardState(int state);
    virtual ~Card();

    bool operator==(const Card& other) const;

private:
    int type_ = 1;
    int value_ = 1;
    int level_ = 1;
    int state_ = 0;
};

}  // namespace Bolo
