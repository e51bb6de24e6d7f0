#ifndef VARNEL_CHECK_RECORD_LINES_H_
#define VARNEL_CHECK_RECORD_LINES_H_

#include <cstddef>
#include <iterator>
#include <memory>
#include <span>

namespace varnel {

// The physical line of each line of a record. They nearly always follow
// one another, and are held then as the first and a count, without a list
// of their own: the log of a file of 200,000 records holds as many of
// these, and the lists were 13 MB of them (bench/README.md).
class RecordLines {
 public:
  RecordLines() = default;
  explicit RecordLines(std::span<const std::size_t> lines);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::size_t operator[](std::size_t i) const {
    return all_ != nullptr ? all_[i] : first_ + i;
  }
  // Of a list that is not empty.
  std::size_t front() const { return (*this)[0]; }
  std::size_t back() const { return (*this)[count_ - 1]; }

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::size_t;

    Iterator() = default;
    Iterator(const RecordLines& lines, std::size_t i)
        : lines_(&lines), i_(i) {}
    std::size_t operator*() const { return (*lines_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++i_;
      return before;
    }
    bool operator==(const Iterator& other) const { return i_ == other.i_; }

   private:
    const RecordLines* lines_ = nullptr;
    std::size_t i_ = 0;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, count_}; }

 private:
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  std::unique_ptr<std::size_t[]> all_;  // when they do not follow one another
};

}  // namespace varnel

#endif  // VARNEL_CHECK_RECORD_LINES_H_
