#pragma once
// A sequence that grows at the back in segments of doubling size (2, 4, 8 ...
// elements): what is added never moves, so references stay good as it grows,
// an empty one allocates nothing and a small one holds little. The stores keep
// one per JSON object and per settings section, and a save has many small ones.
// Only the back changes; elements are found by position in constant time.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Corvane::Helper {

template <class V, class Allocator = std::allocator<V>>
class Segments {
  using Traits = std::allocator_traits<Allocator>;
  static constexpr std::size_t kFirstBits = 1;  // the first segment holds 2 elements

  // The segment and the place in it of the element at `index`: segment s
  // starts at index 2^(s+1) - 2.
  static std::size_t SegmentOf(std::size_t index) {
    return static_cast<std::size_t>(std::bit_width(index + (std::size_t{1} << kFirstBits))) - kFirstBits - 1;
  }
  static std::size_t StartOf(std::size_t segment) {
    return (std::size_t{1} << (segment + kFirstBits)) - (std::size_t{1} << kFirstBits);
  }
  static std::size_t LengthOf(std::size_t segment) { return std::size_t{1} << (segment + kFirstBits); }

 public:
  template <class Element>
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = V;
    using difference_type = std::ptrdiff_t;
    using pointer = Element*;
    using reference = Element&;

    Iterator() = default;
    Iterator(V* const* segments, difference_type index) : segments_(segments), index_(index) {}
    // An iterator passes for a const one.
    template <class Other>
      requires(std::is_const_v<Element> && !std::is_const_v<Other>)
    Iterator(const Iterator<Other>& other) : segments_(other.segments_), index_(other.index_) {}  // NOLINT

    reference operator*() const { return Segments::At(segments_, static_cast<std::size_t>(index_)); }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }

    Iterator& operator++() { return *this += 1; }
    Iterator operator++(int) { return std::exchange(*this, *this + 1); }
    Iterator& operator--() { return *this -= 1; }
    Iterator operator--(int) { return std::exchange(*this, *this - 1); }
    Iterator& operator+=(difference_type n) {
      index_ += n;
      return *this;
    }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.index_ - b.index_; }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index_ <=> b.index_; }

   private:
    template <class>
    friend class Iterator;
    V* const* segments_ = nullptr;
    difference_type index_ = 0;
  };

  using iterator = Iterator<V>;
  using const_iterator = Iterator<const V>;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;

  Segments() = default;
  explicit Segments(const Allocator& allocator) : allocator_(allocator), segments_(SegmentAllocator(allocator)) {}
  Segments(const Segments& other)
      : allocator_(Traits::select_on_container_copy_construction(other.allocator_)),
        segments_(SegmentAllocator(allocator_)) {
    for (const V& element : other) emplace_back(element);
  }
  Segments(Segments&& other) noexcept
      : allocator_(std::move(other.allocator_)),
        segments_(std::move(other.segments_)),
        size_(std::exchange(other.size_, 0)) {
    other.segments_.clear();
  }
  Segments& operator=(Segments other) noexcept {
    swap(other);
    return *this;
  }
  ~Segments() {
    clear();
    for (std::size_t s = 0; s < segments_.size(); ++s) Traits::deallocate(allocator_, segments_[s], LengthOf(s));
  }

  iterator begin() noexcept { return {segments_.data(), 0}; }
  iterator end() noexcept { return {segments_.data(), static_cast<difference_type>(size_)}; }
  const_iterator begin() const noexcept { return {segments_.data(), 0}; }
  const_iterator end() const noexcept { return {segments_.data(), static_cast<difference_type>(size_)}; }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }

  size_type size() const noexcept { return size_; }
  size_type max_size() const noexcept { return Traits::max_size(allocator_); }
  bool empty() const noexcept { return size_ == 0; }
  V& operator[](size_type index) { return At(segments_.data(), index); }
  const V& operator[](size_type index) const { return At(segments_.data(), index); }
  V& back() { return (*this)[size_ - 1]; }

  template <class... Args>
  V& emplace_back(Args&&... args) {
    const std::size_t segment = SegmentOf(size_);
    if (segment == segments_.size()) {
      segments_.reserve(segment + 1);  // so the push below cannot throw and lose the segment
      segments_.push_back(Traits::allocate(allocator_, LengthOf(segment)));
    }
    V* place = segments_[segment] + (size_ - StartOf(segment));
    Traits::construct(allocator_, place, std::forward<Args>(args)...);
    ++size_;
    return *place;
  }
  /// Ends the last element's life; its segment is kept for the next one.
  void pop_back() noexcept {
    --size_;
    Traits::destroy(allocator_, &At(segments_.data(), size_));
  }
  void clear() noexcept {
    while (size_ != 0) pop_back();
  }
  void swap(Segments& other) noexcept {
    using std::swap;
    swap(allocator_, other.allocator_);
    segments_.swap(other.segments_);
    swap(size_, other.size_);
  }

  friend bool operator==(const Segments& a, const Segments& b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  using SegmentAllocator = typename Traits::template rebind_alloc<V*>;

  static V& At(V* const* segments, std::size_t index) {
    const std::size_t segment = SegmentOf(index);
    return segments[segment][index - StartOf(segment)];
  }

  Allocator allocator_;
  std::vector<V*, SegmentAllocator> segments_;
  std::size_t size_ = 0;
};

}  // namespace Corvane::Helper
