#pragma once
// Texts of one game keyed by the number of moves read before them (its
// comments, its variations). All texts sit in one string with an index of
// where each ends: a game with a clock comment on every move holds two
// blocks of memory instead of a tree node and a string per comment, which
// took most of a loaded library's memory and of the time to load it.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

class PlyTexts {
public:
    // One kept text and the number of moves read before it.
    struct Text {
        std::size_t count = 0;
        std::string_view text;
    };

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Text;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Text;

        Iterator() = default;
        Iterator(const PlyTexts* texts, std::size_t index) : texts_(texts), index_(index) {}
        Text operator*() const { return (*texts_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

    private:
        const PlyTexts* texts_ = nullptr;
        std::size_t index_ = 0;
    };

    PlyTexts() = default;
    // The texts in order of their counts (for building expectations).
    PlyTexts(std::initializer_list<std::pair<std::size_t, std::string_view>> texts) {
        for (const auto& [count, text] : texts) keep(count, text);
    }

    // Keeps `text` under `count`. Counts only grow while a game is read, so
    // a new count goes at the end and an equal one replaces the last text.
    // The index holds 32-bit numbers: a text that would take a count or the
    // game's texts together past 4 GiB is not kept (no real game comes near).
    void keep(std::size_t count, std::string_view text) {
        assert(ends_.empty() || ends_.back().count <= count);
        if (!ends_.empty() && ends_.back().count == count) {
            texts_.resize(start_of(ends_.size() - 1));
            ends_.pop_back();
        }
        if (count > kMost || text.size() > kMost - texts_.size()) return;
        texts_.append(text);
        ends_.push_back({std::uint32_t(count), std::uint32_t(texts_.size())});
    }

    [[nodiscard]] bool empty() const { return ends_.empty(); }
    [[nodiscard]] std::size_t size() const { return ends_.size(); }
    // The `index`th text in order of counts; `index` < size().
    [[nodiscard]] Text operator[](std::size_t index) const {
        const std::size_t start = start_of(index);
        return {ends_[index].count, std::string_view(texts_).substr(start, ends_[index].end - start)};
    }
    [[nodiscard]] Iterator begin() const { return {this, 0}; }
    [[nodiscard]] Iterator end() const { return {this, ends_.size()}; }

    void clear() {
        texts_.clear();
        ends_.clear();
    }

    friend bool operator==(const PlyTexts&, const PlyTexts&) = default;

private:
    // 32-bit numbers: with a short clock comment on every move, two
    // std::size_t would make the index more than a third of the store.
    struct End {
        std::uint32_t count = 0;
        std::uint32_t end = 0;  // where the text ends in texts_
        friend bool operator==(const End&, const End&) = default;
    };
    static constexpr std::size_t kMost = UINT32_MAX;

    [[nodiscard]] std::size_t start_of(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1].end; }

    std::string texts_;  // the texts one after another, nothing between them
    std::vector<End> ends_;
};

}  // namespace corvane
