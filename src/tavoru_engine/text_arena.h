#pragma once
// Storage for the many short texts of a table: texts are copied into large
// blocks and handed out as string_views that stay valid as long as the arena
// lives (blocks never move). Far cheaper than one std::string per cell.
#include <memory>
#include <string_view>
#include <vector>

#include "tavoru_engine/huge_pages.h"

namespace tavoru::engine {

class TextArena {
 public:
  explicit TextArena(std::size_t block_size = 1 << 20) : block_size_(block_size) {}
  TextArena(TextArena&&) = default;
  TextArena& operator=(TextArena&&) = default;

  std::string_view store(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > remaining_) new_block(text.size());
    char* dest = cursor_;
    std::copy(text.begin(), text.end(), dest);
    cursor_ += text.size();
    remaining_ -= text.size();
    return std::string_view(dest, text.size());
  }

  // Takes over the texts of other (filled on another thread); their views stay valid.
  void adopt(TextArena&& other) {
    for (auto& block : other.blocks_) blocks_.push_back(std::move(block));
    reserved_ += other.reserved_;
    other = TextArena(other.block_size_);
  }

  std::size_t bytes_reserved() const { return reserved_; }

 private:
  void new_block(std::size_t at_least) {
    const std::size_t size = std::max(block_size_, at_least);
    // Not zeroed: every byte handed out is written first.
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    cursor_ = blocks_.back().get();
    advise_huge_pages(cursor_, size);
    remaining_ = size;
    reserved_ += size;
  }

  std::size_t block_size_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* cursor_ = nullptr;
  std::size_t remaining_ = 0;
  std::size_t reserved_ = 0;
};

}  // namespace tavoru::engine
