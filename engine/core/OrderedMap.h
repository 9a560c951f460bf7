/*
 * Pairs a linked list, which holds the entries in order, with a hash table from each key to its
 * list node. Lookups go through the table straight to the node, while iteration walks the list
 * alone. Insertions and removals have to change both, and the table can store iterators because
 * list nodes stay put while others come and go.
 */
#pragma once
// A map that iterates in insertion order (the order a saved record's dictionary is written in),
// with hashed lookup. Erasing keeps the order of the others; re-inserting an erased key appends it.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace engine {

template <typename K, typename V, typename Hash = std::hash<K>, typename KeyEqual = std::equal_to<K>>
class OrderedMap {
  public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = std::size_t;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (const auto& entry : init)
            insert_or_assign(entry.first, entry.second);
    }
    // The other map's iterators point into its own list, so a copy needs a fresh index.
    OrderedMap(const OrderedMap& other) : entries(other.entries) { Reindex(); }
    // Moving a list hands over its nodes, so the iterators in the moved index stay valid and no
    // reindexing is needed.
    OrderedMap(OrderedMap&& other) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            // Keys are const, so the entries are rebuilt rather than assigned one by one.
            entries = std::list<value_type>(other.entries);
            Reindex();
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept = default;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    const_iterator cbegin() const { return entries.cbegin(); }
    const_iterator cend() const { return entries.cend(); }

    size_type size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() {
        entries.clear();
        index.clear();
    }

    iterator find(const K& key) {
        auto it = index.find(key);
        return it == index.end() ? entries.end() : it->second;
    }
    const_iterator find(const K& key) const {
        auto it = index.find(key);
        return it == index.end() ? entries.cend() : const_iterator(it->second);
    }
    bool contains(const K& key) const { return index.count(key) != 0; }
    size_type count(const K& key) const { return index.count(key); }

    V& at(const K& key) {
        auto it = index.find(key);
        if (it == index.end()) throw std::out_of_range("OrderedMap::at: key not found");
        return it->second->second;
    }
    const V& at(const K& key) const {
        auto it = index.find(key);
        if (it == index.end()) throw std::out_of_range("OrderedMap::at: key not found");
        return it->second->second;
    }

    // A missing key is appended with a value-initialized V, so reading through this can grow the
    // map.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    // Leaves an existing entry and the arguments untouched and returns false; otherwise the value
    // is built in place at the end of the list.
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto it = index.find(key); it != index.end()) return {it->second, false};
        entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(std::forward<Args>(args)...));
        auto last = std::prev(entries.end());
        index.emplace(key, last);
        return {last, true};
    }

    std::pair<iterator, bool> insert(const value_type& entry) {
        return try_emplace(entry.first, entry.second);
    }

    template <typename M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto [it, inserted] = try_emplace(key, std::forward<M>(value));
        // Forwarding the value a second time is sound because try_emplace did not consume it when
        // the key was already there. The entry keeps its old position: assigning to a in {a, b}
        // leaves the order a, b.
        if (!inserted) it->second = std::forward<M>(value);
        return {it, inserted};
    }

    template <typename... Args>
    std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
        return try_emplace(key, std::forward<Args>(args)...);
    }

    size_type erase(const K& key) {
        auto it = index.find(key);
        if (it == index.end()) return 0;
        // The key argument may refer to the key inside this node, so the index entry is then
        // removed by iterator and not by key.
        entries.erase(it->second);
        index.erase(it);
        return 1;
    }
    iterator erase(const_iterator pos) {
        // The index goes first because pos->first lives in the node that the next line frees.
        index.erase(pos->first);
        return entries.erase(pos);
    }

    // Order counts: {a, b} and {b, a} with the same values are unequal.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries == b.entries; }

  private:
    // Rebuilds the index from the list; needed whenever the list's nodes have been replaced.
    void Reindex() {
        index.clear();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            index.emplace(it->first, it);
    }

    std::list<value_type> entries;
    std::unordered_map<K, iterator, Hash, KeyEqual> index;
};

}  // namespace engine
