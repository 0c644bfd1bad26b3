/*
 * Checks the allocator behind the tree nodes, first directly with raw blocks and then through
 * whole trees. Raw blocks are filled with a mark over their full size and compared later, so an
 * overlap or a write by the allocator into a live block shows up as a wrong byte. The tree tests
 * free nodes on a different thread from the one that made them and then compare the surviving
 * trees' text.
 */
#include "foundation/NodeAllocator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TreeTesting.h"
#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/Value.h"

namespace {

using foundation_testing::compact;

// The size travels with the pointer because deallocate has to be given the size again.
struct Block {
    unsigned char* bytes;
    std::size_t size;
    unsigned char mark;
};

Block allocateMarked(std::size_t size, unsigned char mark) {
    auto* bytes = static_cast<unsigned char*>(LL::NodeAllocator::allocate(size));
    std::memset(bytes, mark, size);
    return Block{bytes, size, mark};
}

void expectIntact(const std::vector<Block>& blocks) {
    for (const Block& block : blocks) {
        // Every byte is compared, since an overlap may touch just the first or last bytes of a
        // block.
        for (std::size_t i = 0; i < block.size; ++i) {
            ASSERT_EQ(block.bytes[i], block.mark) << "block of " << block.size << " bytes";
        }
    }
}

// Blocks of every size, pooled or not, must neither overlap nor lose the heap's alignment,
// also when freed blocks are handed out again.
TEST(NodeAllocatorTest, BlocksOfEverySizeAreSeparateAndAligned) {
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size = 1; size <= LL::NodeAllocator::kLargestPooled + 40; ++size) {
            // The mark is the block's index modulo 256, so blocks allocated one after another
            // differ; the 257th gets mark 0 again.
            blocks.push_back(allocateMarked(size, static_cast<unsigned char>(blocks.size())));
            const auto address = reinterpret_cast<std::uintptr_t>(blocks.back().bytes);
            EXPECT_EQ(address % alignof(std::max_align_t), 0u) << size;
        }
    }
    // The check waits until all blocks are live, because a later allocation may be the one that
    // damages an earlier block.
    expectIntact(blocks);
    // Free every other block and fill the gaps again.
    std::vector<Block> kept;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % 2 == 0) {
            LL::NodeAllocator::deallocate(blocks[i].bytes, blocks[i].size);
        } else {
            kept.push_back(blocks[i]);
        }
    }
    for (std::size_t size = 1; size <= LL::NodeAllocator::kLargestPooled + 40; ++size) {
        // These marks run from 0xA0 to 0xBF, for example 0xA1 for size 33, and differ between
        // neighbouring sizes.
        kept.push_back(allocateMarked(size, static_cast<unsigned char>(0xA0 + size % 32)));
    }
    expectIntact(kept);
    for (const Block& block : kept) {
        LL::NodeAllocator::deallocate(block.bytes, block.size);
    }
}

// Add copies the list into the tree, so each call also frees the local list's nodes when it
// returns and exercises both directions of the allocator.
std::unique_ptr<LL::Object> makeTree(int values) {
    auto tree = std::make_unique<LL::Object>();
    LL::Array list;
    for (int i = 0; i < values; ++i) {
        list.Add(LL::Value(i));
    }
    tree->Add("list", list);
    tree->Add("name", LL::Value("a name longer than a short string"));
    return tree;
}

// A tree made on one thread may be freed on another; the blocks then serve that thread.
TEST(NodeAllocatorTest, TreesMayBeFreedOnAnotherThread) {
    std::unique_ptr<LL::Object> madeElsewhere;
    std::thread maker([&madeElsewhere] { madeElsewhere = makeTree(2000); });
    // The maker thread has ended before its tree is read and freed, so the blocks must stay valid
    // beyond the life of the thread that allocated them.
    maker.join();
    const std::string expected = compact(*makeTree(2000));
    EXPECT_EQ(compact(*madeElsewhere), expected);
    madeElsewhere.reset();

    std::vector<std::unique_ptr<LL::Object>> trees;
    for (int i = 0; i < 3; ++i) {
        trees.push_back(makeTree(2000));
    }
    // The main thread waits in join and does not touch the vector meanwhile, so the vector itself
    // needs no lock.
    std::thread freer([&trees] { trees.pop_back(); });
    freer.join();
    for (const auto& tree : trees) {
        EXPECT_EQ(compact(*tree), expected);
    }
}

}  // namespace
