#pragma once
// Memory for a world's body records and collider slots. Every step's removal pass reads each
// record and its slots, and it waits on memory more than it computes: taken in order from large
// blocks, a level's records and slots sit side by side in the order they were made (a record,
// then its colliders' slots) instead of scattered among the objects and components the loader
// allocates in between. Freed ones are handed out again first; once the world holds none, the
// blocks are reused from the start.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace pim::physics {

class RecordPool {
public:
  RecordPool() = default;
  RecordPool(const RecordPool&) = delete;
  RecordPool& operator=(const RecordPool&) = delete;

  template <class T>
  T* make() {
    std::vector<void*>& freed = freeList(sizeof(T));
    void* p;
    if (!freed.empty()) {
      p = freed.back();
      freed.pop_back();
    } else {
      p = take(sizeof(T));
    }
    ++live_;
    return new (p) T();
  }
  template <class T>
  void destroy(T* p) {
    p->~T();
    freeList(sizeof(T)).push_back(p);
    if (--live_ == 0) restart();
  }

private:
  static constexpr size_t kBlockSize = 32 * 1024;
  // Each record and slot starts on a cache line, so that the fields read every step sit in one.
  static constexpr size_t kAlign = 64;

  struct FreeBlock {
    void operator()(std::byte* p) const { ::operator delete(p, std::align_val_t{kAlign}); }
  };
  struct Block {
    std::unique_ptr<std::byte, FreeBlock> memory;
  };

  void* take(size_t size) {
    size = (size + kAlign - 1) / kAlign * kAlign;
    if (blocks_.empty() || used_ + size > kBlockSize) {
      if (current_ + 1 < blocks_.size() && !blocks_.empty()) {
        ++current_;
      } else {
        blocks_.push_back(
            {std::unique_ptr<std::byte, FreeBlock>(static_cast<std::byte*>(::operator new(kBlockSize, std::align_val_t{kAlign})))});
        current_ = blocks_.size() - 1;
      }
      used_ = 0;
    }
    void* p = blocks_[current_].memory.get() + used_;
    used_ += size;
    return p;
  }
  /// Nothing is live: the next objects are laid out from the first block again.
  void restart() {
    for (auto& list : freeLists_) list.second.clear();
    current_ = 0;
    used_ = 0;
  }
  /// Freed memory by object size (the same size is the same kind of memory).
  std::vector<void*>& freeList(size_t size) {
    for (auto& [listSize, list] : freeLists_)
      if (listSize == size) return list;
    return freeLists_.emplace_back(size, std::vector<void*>{}).second;
  }

  std::vector<Block> blocks_;
  size_t current_ = 0;  // the block being filled
  size_t used_ = 0;     // bytes of it handed out
  size_t live_ = 0;
  std::vector<std::pair<size_t, std::vector<void*>>> freeLists_;
};

}  // namespace pim::physics
