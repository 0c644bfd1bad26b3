// Keeps the library non-empty until its first class lands.
namespace LL {
int foundationVersion() { return 1; }
}  // namespace LL
