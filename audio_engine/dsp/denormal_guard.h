#pragma once

// Decaying filter and delay states would otherwise slow to a crawl on denormal numbers: while a
// guard lives, the calling thread flushes them to zero.

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

class TDenormalGuard
{
public:
    TDenormalGuard()
    {
#if defined(__SSE__)
        FSaved = _mm_getcsr();
        _mm_setcsr(FSaved | 0x8040u); // flush to zero, denormals are zero
#endif
    }
    ~TDenormalGuard()
    {
#if defined(__SSE__)
        _mm_setcsr(FSaved);
#endif
    }
    TDenormalGuard(const TDenormalGuard &) = delete;
    TDenormalGuard &operator=(const TDenormalGuard &) = delete;

private:
    unsigned FSaved = 0;
};
