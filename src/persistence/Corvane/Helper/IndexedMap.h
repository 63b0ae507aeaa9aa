#pragma once
// A map that keeps its keys in insertion order, like nlohmann::ordered_map,
// with a hash index beside the entries: finding, adding and replacing a key
// take constant time, so reading a file of n entries takes time in proportion
// to n rather than to n squared. The entries live in a deque, which never moves
// them as it grows (a vector would copy every nested object each time, since
// the keys are const). Erasing a key is linear (it moves the entries behind
// it); the stores erase only when the player removes a setting.
//
// It serves as the object type of the save store's JSON and as the sections
// and keys of the settings file; the interface is what nlohmann::basic_json
// asks of an object type.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane::Helper {

/// Hashes any text alike, so a key can be found by a string_view or a literal.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedMap {
 public:
  using key_type = Key;
  using mapped_type = T;
  using value_type = std::pair<const Key, T>;
  using Container = std::deque<value_type, Allocator>;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using size_type = typename Container::size_type;
  using difference_type = typename Container::difference_type;
  using allocator_type = Allocator;
  using key_compare = std::equal_to<>;

  IndexedMap() = default;
  explicit IndexedMap(const Allocator& allocator) : entries_(allocator) {}
  template <class It>
  IndexedMap(It first, It last, const Allocator& allocator = Allocator()) : entries_(allocator) {
    insert(first, last);
  }
  IndexedMap(std::initializer_list<value_type> init, const Allocator& allocator = Allocator())
      : IndexedMap(init.begin(), init.end(), allocator) {}

  iterator begin() noexcept { return entries_.begin(); }
  iterator end() noexcept { return entries_.end(); }
  const_iterator begin() const noexcept { return entries_.begin(); }
  const_iterator end() const noexcept { return entries_.end(); }
  const_iterator cbegin() const noexcept { return entries_.cbegin(); }
  const_iterator cend() const noexcept { return entries_.cend(); }
  size_type size() const noexcept { return entries_.size(); }
  size_type max_size() const noexcept { return entries_.max_size(); }
  bool empty() const noexcept { return entries_.empty(); }
  void clear() noexcept {
    entries_.clear();
    index_.clear();
  }

  /// The entry of `key`, added with `value` when it is not there yet (the
  /// value is then left alone, as std::map does).
  template <class K, class V>
  std::pair<iterator, bool> emplace(K&& key, V&& value) {
    if (const iterator found = find(key); found != end()) return {found, false};
    entries_.emplace_back(std::forward<K>(key), std::forward<V>(value));
    index_.emplace(entries_.back().first, entries_.size() - 1);
    return {std::prev(end()), true};
  }
  std::pair<iterator, bool> insert(const value_type& entry) { return emplace(entry.first, entry.second); }
  std::pair<iterator, bool> insert(value_type&& entry) { return emplace(entry.first, std::move(entry.second)); }
  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) emplace(first->first, first->second);
  }

  template <class K>
  T& operator[](K&& key) {
    return emplace(std::forward<K>(key), T{}).first->second;
  }
  template <class K>
  const T& operator[](const K& key) const {
    return at(key);
  }
  template <class K>
  T& at(const K& key) {
    const iterator found = find(key);
    if (found == end()) throw std::out_of_range("key not found");
    return found->second;
  }
  template <class K>
  const T& at(const K& key) const {
    const const_iterator found = find(key);
    if (found == end()) throw std::out_of_range("key not found");
    return found->second;
  }

  template <class K>
  iterator find(const K& key) {
    const auto found = index_.find(AsText(key));
    return found == index_.end() ? end() : begin() + static_cast<difference_type>(found->second);
  }
  template <class K>
  const_iterator find(const K& key) const {
    const auto found = index_.find(AsText(key));
    return found == index_.end() ? end() : begin() + static_cast<difference_type>(found->second);
  }
  template <class K>
  size_type count(const K& key) const {
    return index_.count(AsText(key));
  }

  template <class K>
  size_type erase(const K& key) {
    const iterator found = find(key);
    if (found == end()) return 0;
    erase(found);
    return 1;
  }
  iterator erase(iterator position) { return erase(position, std::next(position)); }
  iterator erase(const_iterator first, const_iterator last) {
    const auto offset = first - cbegin();
    if (first == last) return begin() + offset;
    // The keys are const, so the entries behind move by being rebuilt in place.
    auto to = begin() + offset;
    for (auto from = begin() + (last - cbegin()); from != end(); ++from, ++to) {
      to->~value_type();
      new (&*to) value_type(std::move(*from));
    }
    while (end() != to) entries_.pop_back();
    Reindex();
    return begin() + offset;
  }

  void swap(IndexedMap& other) noexcept {
    entries_.swap(other.entries_);
    index_.swap(other.index_);
  }

  friend bool operator==(const IndexedMap& a, const IndexedMap& b) { return a.entries_ == b.entries_; }
  friend bool operator<(const IndexedMap& a, const IndexedMap& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
      return x.first < y.first || (x.first == y.first && x.second < y.second);
    });
  }

 private:
  static std::string_view AsText(std::string_view key) { return key; }

  void Reindex() {
    index_.clear();
    for (size_type i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
  }

  Container entries_;
  std::unordered_map<Key, size_type, TextHash, std::equal_to<>> index_;  // key -> position in entries_
};

}  // namespace Corvane::Helper
