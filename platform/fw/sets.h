#pragma once

// The framework's small sets: a set of the values of one enumeration (up to 64 values), with
// membership, union (+), difference (-) and intersection (*), for the states and options of
// components and controls (`ComponentState`, option sets stored as one byte).

#include <cstdint>
#include <initializer_list>
#include <type_traits>

template<class E>
class TSet
{
    static_assert(std::is_enum_v<E>, "a set holds the values of one enumeration");

public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Items)
    {
        for (E e : Items) {
            FBits |= Bit(e);
        }
    }

    /// The set whose members are the bits of Value (bit n is the value n).
    static constexpr TSet FromBits(std::uint64_t Value)
    {
        TSet s;
        s.FBits = Value;
        return s;
    }
    constexpr std::uint64_t Bits() const { return FBits; }

    constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet &Include(E Item)
    {
        FBits |= Bit(Item);
        return *this;
    }
    constexpr TSet &Exclude(E Item)
    {
        FBits &= ~Bit(Item);
        return *this;
    }

    friend constexpr TSet operator+(TSet A, TSet B) { return FromBits(A.FBits | B.FBits); }
    friend constexpr TSet operator-(TSet A, TSet B) { return FromBits(A.FBits & ~B.FBits); }
    friend constexpr TSet operator*(TSet A, TSet B) { return FromBits(A.FBits & B.FBits); }
    friend constexpr bool operator==(TSet A, TSet B) = default;
    /// Whether every member of A is in B (the framework's "<=").
    friend constexpr bool operator<=(TSet A, TSet B) { return (A.FBits & ~B.FBits) == 0; }

private:
    static constexpr std::uint64_t Bit(E Item)
    {
        const auto n = static_cast<std::uint64_t>(Item);
        return n < 64 ? (std::uint64_t{1} << n) : 0;
    }

    std::uint64_t FBits = 0;
};
