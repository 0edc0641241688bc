#include "engine/scene/ComponentPool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ARCADE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARCADE_ASAN 1
#endif
#endif

// Under the address sanitizer a freed block is poisoned until it is handed out again.
#if defined(ARCADE_ASAN)
#include <sanitizer/asan_interface.h>
#define ARCADE_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define ARCADE_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define ARCADE_POISON(block, size) ((void)(block), (void)(size))
#define ARCADE_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine {

namespace {

// Sizes in steps of 8, not of the heap's 16: a block of n bytes in a slab aligned to 64 sits on
// the largest power of two dividing n (up to 64), and an object's alignment divides its size,
// so every block is aligned for the object it was sized for.
constexpr std::size_t kGrain = 8;
constexpr std::align_val_t kSlabAlignment{64};
constexpr std::size_t kLargest = 1024;  // bigger components come from the ordinary heap
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One size of block: freed blocks are taken again first, then the current slab's next one.
struct SizeClass {
    FreeBlock* freed = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

class Pool {
public:
    void* Allocate(std::size_t size) {
        std::lock_guard lock(mutex_);
        SizeClass& kind = classes_[Index(size)];
        std::size_t blockSize = BlockSize(size);
        if (FreeBlock* block = kind.freed) {
            ARCADE_UNPOISON(block, blockSize);
            kind.freed = block->next;
            return block;
        }
        if (kind.next == kind.end) NewSlab(kind, blockSize);
        std::byte* block = kind.next;
        kind.next += blockSize;
        ARCADE_UNPOISON(block, blockSize);
        return block;
    }

    void Free(void* block, std::size_t size) {
        std::lock_guard lock(mutex_);
        SizeClass& kind = classes_[Index(size)];
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = kind.freed;
        kind.freed = freed;
        ARCADE_POISON(block, BlockSize(size));
    }

private:
    static std::size_t Index(std::size_t size) { return (size + kGrain - 1) / kGrain; }
    static std::size_t BlockSize(std::size_t size) { return Index(size) * kGrain; }

    void NewSlab(SizeClass& kind, std::size_t blockSize) {
        std::size_t blocks = kSlabBytes / blockSize;
        slabs_.push_back(static_cast<std::byte*>(::operator new(kSlabBytes, kSlabAlignment)));
        kind.next = slabs_.back();
        kind.end = kind.next + blocks * blockSize;
        ARCADE_POISON(kind.next, blocks * blockSize);
    }

    std::mutex mutex_;
    std::array<SizeClass, kLargest / kGrain + 1> classes_{};
    std::vector<std::byte*> slabs_;  // kept for the life of the program
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: components may outlive static teardown
    return *pool;
}

}  // namespace

void* AllocateComponent(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    return ThePool().Allocate(size);
}

void FreeComponent(void* block, std::size_t size) {
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    ThePool().Free(block, size);
}

}  // namespace engine
