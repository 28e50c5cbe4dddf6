/*
 * Lets callers loop over points or polygons without knowing how these are stored. An iterator
 * forwards its operators to a polymorphic implementation that it owns, and copying the iterator
 * clones that implementation. The two range types pair a first iterator with a past-the-end one,
 * and a range-based `for` advances copies of them, so the range itself stays at its start.
 */
#pragma once

#include "host/types.h"

struct QZPnt;
struct QZPol;

/// A type-erased iterator over mesh elements. Its implementation lives in the iterator when it fits, else on the heap.
template <class Element>
class QZIterator {
public:
    static constexpr std::size_t kBufferSize = 40;

    class Implementation {
    public:
        virtual void Destroy(bool freeHeapBlock) = 0;
        virtual Implementation* CloneInto(void* buffer) const = 0;
        virtual Implementation* CloneOntoHeap() const = 0;
        virtual bool Equal(const Implementation& other) const = 0;
        virtual void Increment() = 0;
        virtual Element* const& Dereference() const = 0;

    protected:
        // Protected and not virtual, so an implementation cannot be deleted through this base.
        // `Destroy` ends it instead, and is told whether its memory is a heap block.
        ~Implementation() = default;
    };

    QZIterator() = default;
    /// Holds a clone of `source`, whose type has `size` bytes.
    QZIterator(const Implementation& source, std::size_t size)
        : implementation_{size <= kBufferSize ? source.CloneInto(buffer_) : source.CloneOntoHeap()} {}
    QZIterator(const QZIterator& other) {
        if (const Implementation* source = other.implementation_) {
            // The size is unknown here, so the place of the source's clone decides where the new
            // one goes.
            implementation_ = other.IsInline() ? source->CloneInto(buffer_) : source->CloneOntoHeap();
        }
    }
    QZIterator& operator=(const QZIterator&) = delete;
    ~QZIterator() {
        if (implementation_) implementation_->Destroy(!IsInline());
        implementation_ = nullptr;
    }

    Element* operator*() const { return implementation_->Dereference(); }
    QZIterator& operator++() {
        implementation_->Increment();
        return *this;
    }
    bool operator==(const QZIterator& other) const {
        // Two empty iterators are equal, so a loop over a default range ends before it
        // dereferences anything.
        if (!implementation_ || !other.implementation_) return implementation_ == other.implementation_;
        return implementation_->Equal(*other.implementation_);
    }

private:
    // Relies on `CloneInto` answering the start of the buffer. False for an empty iterator.
    bool IsInline() const { return static_cast<const void*>(implementation_) == buffer_; }

    Implementation* implementation_ = nullptr;
    alignas(void*) std::byte buffer_[kBufferSize];
};

class QZVertexRange {
public:
    using Iterator = QZIterator<QZPnt>;

    // Defaulted members would not be emitted for export.
    QZ_INLINE QZVertexRange() {}
    QZ_INLINE ~QZVertexRange() {}
    QZVertexRange(const Iterator& begin, const Iterator& end) : begin_{begin}, end_{end} {}

    const Iterator& begin() const { return begin_; }
    const Iterator& end() const { return end_; }

private:
    Iterator begin_;
    Iterator end_;
};
static_assert(sizeof(QZVertexRange) == 2 * (8 + 40));

struct QZPolygonRange {
    const QZIterator<QZPol>& begin() const { return first; }
    const QZIterator<QZPol>& end() const { return last; }

    QZIterator<QZPol> first;
    QZIterator<QZPol> last;
};
