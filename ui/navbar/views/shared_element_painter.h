#pragma once

// The one instance of an element painter class. Element painters keep no state, so every view
// painter that draws with a class hands out the same object, built on first use and kept for
// the program's life.

template<class TPainter>
const TPainter &SharedElementPainter()
{
    static const TPainter instance;
    return instance;
}
