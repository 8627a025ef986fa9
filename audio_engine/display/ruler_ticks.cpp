/*
 * Works out where ruler ticks go and what they say, for time or frames, amplitude and frequency.
 * Most rulers turn the minimum label spacing from pixels into their own unit, take a round step at
 * least that large and walk its multiples; the decibel ruler walks down the levels and drops
 * labels that would crowd. Results are ordered by rising pixel position. A ruler without size or
 * range gets an empty list.
 */
#include "audio_engine/display/ruler_ticks.h"

#include <algorithm>
#include <cmath>

namespace ruler_ticks {

namespace {

/// The smallest of 1, 2, 5 x 10^k (k >= 0) that is at least `least`.
Int64 RoundStep(double least)
{
    // For `least` = 30 the candidates run 1, 2, 5, 10, 20, 50, and 50 is returned.
    Int64 step = 1;
    while (true) {
        for (const Int64 m : {1, 2, 5}) {
            if (double(step * m) >= least) {
                return step * m;
            }
        }
        // Stops before the multiplication by ten could overflow, so for an enormous `least` the
        // result is smaller than asked.
        if (step > (Int64(1) << 56)) {
            return step;
        }
        step *= 10;
    }
}

/// Time steps in ten-thousandths of a second.
constexpr Int64 TimeSteps[]
    = {1,      2,       5,       10,      20,      50,       100,     200,    500,
       1000,   2000,    5000,    10000,   20000,   50000,    100000,  150000, 300000,
       600000, 1200000, 3000000, 6000000, 9000000, 18000000, 36000000};

/// y of an amplitude in a lane: the centre is height / 2, `range` reaches the lane's edges.
Integer AmplitudeY(double amplitude, double range, Integer height)
{
    const double half = height / 2.0;
    // y grows downwards, so positive amplitudes lie above the centre. With height 200 and range 1,
    // 0.5 gives 50, and -1 gives 200, which is clamped to the last row, 199.
    return std::clamp(Integer(std::lround(half - amplitude / range * half)), 0, height - 1);
}

void Mirror(std::vector<TRulerTick> &ticks,
            double amplitude,
            double range,
            Integer height,
            const QString &positive,
            const QString &negative)
{
    // Meant for amplitudes other than zero, which would get two ticks on the centre row; callers
    // add the zero tick themselves.
    ticks.push_back({AmplitudeY(amplitude, range, height), positive});
    ticks.push_back({AmplitudeY(-amplitude, range, height), negative});
}

} // namespace

QString TimeText(Int64 frame, Integer rate)
{
    if (rate <= 0) {
        rate = 44100;
    }
    // Despite its name this counts ten-thousandths of a second, rounded to the nearest by the
    // added rate / 2. At 44100, frame 2778300 gives 630000, shown as 1:03.0000.
    const Int64 tenths = (std::max<Int64>(frame, 0) * 10000 + rate / 2) / rate;
    const Int64 minutes = tenths / 600000;
    const Int64 seconds = (tenths / 10000) % 60;
    const Int64 fraction = tenths % 10000;
    return QStringLiteral("%1:%2.%3")
        .arg(minutes)
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(fraction, 4, 10, QLatin1Char('0'));
}

std::vector<TRulerTick> Horizontal(
    Integer format, Int64 viewStart, Int64 viewEnd, Integer rate, Integer width, Integer minSpacing)
{
    std::vector<TRulerTick> ticks;
    const Int64 span = viewEnd - viewStart;
    if (span <= 0 || width <= 0) {
        return ticks;
    }
    if (rate <= 0) {
        rate = 44100;
    }
    const double framesPerPixel = double(span) / width;
    // At least one pixel of spacing is assumed, so a zero or negative minSpacing cannot ask for a
    // step of nothing.
    const double least = std::max(1, minSpacing) * framesPerPixel;
    const auto x = [&](Int64 frame) {
        return Integer(std::floor(double(frame - viewStart) / framesPerPixel));
    };
    if (format == FormatTime) {
        // The longest step, one hour, stays in use when even that is closer than the spacing asked
        // for.
        Int64 step = TimeSteps[std::size(TimeSteps) - 1];
        for (const Int64 s : TimeSteps) {
            // Converts the step to frames. At 44100 with `least` = 5000, 1000 gives 4410 and is
            // too short, so 2000 (8820 frames, 0.2 s) is taken.
            if (double(s) * rate / 10000.0 >= least) {
                step = s;
                break;
            }
        }
        // The division rounds down, so the first tick can fall just before the view; the check
        // against viewStart below drops it.
        const Int64 firstTenths = viewStart * 10000 / rate;
        for (Int64 t = (firstTenths + step - 1) / step * step;; t += step) {
            // The first frame at or after the tick's time.
            const Int64 frame = (t * rate + 9999) / 10000;
            if (frame > viewEnd) {
                break;
            }
            if (frame >= viewStart) {
                ticks.push_back({x(frame), TimeText(frame, rate)});
            }
        }
        // The labels name the tick's own time, which the rounding above keeps exact.
        return ticks;
    }
    const Int64 step = RoundStep(least);
    // Starts at the first multiple of the step at or after viewStart: 1001 with step 500 starts at
    // 1500.
    for (Int64 f = (viewStart + step - 1) / step * step; f <= viewEnd; f += step) {
        ticks.push_back({x(f), QString::number(f)});
    }
    return ticks;
}

std::vector<TRulerTick> Vertical(Integer format, double range, Integer height, Integer minSpacing)
{
    std::vector<TRulerTick> ticks;
    // Written as a negation so that a NaN range is turned away too.
    if (height <= 0 || !(range > 0)) {
        return ticks;
    }
    const double pixelsPerUnit = height / 2.0 / range;
    const double least = std::max(1, minSpacing) / pixelsPerUnit; // amplitude between labels
    if (format == FormatDecibels) {
        ticks.push_back({AmplitudeY(0.0, range, height), QStringLiteral("-inf")});
        // Labels from the top down; each one at least minSpacing below the one before, and
        // the lowest far enough from the centre's "-inf".
        Integer lastY = -minSpacing;
        // lastY starts one spacing above the lane so that a label at y = 0 is accepted. With
        // height 200, range 1 and minSpacing 20, the labels are 0, -3, -6 and -12: -9 is only 15
        // pixels below -6, and -18 is too near the centre.
        for (Integer db = 0; db >= -120; db -= 1) {
            const double a = std::pow(10.0, db / 20.0);
            // Levels beyond the lane's edge are skipped. For range 0.5 that covers 0 to -6 dB, as
            // -6 dB is about 0.501.
            if (a > range) {
                continue;
            }
            const Integer y = AmplitudeY(a, range, height);
            if (y - lastY < minSpacing || height / 2 - y < minSpacing) {
                continue;
            }
            // Prefer round values: only multiples of 3 dB, and of 6 below -12.
            if (db % 3 != 0 || (db < -12 && db % 6 != 0)) {
                continue;
            }
            Mirror(ticks, a, range, height, QString::number(db), QString::number(db));
            // Moves on only for a label that was kept, so skipped levels do not push later ones
            // away.
            lastY = y;
        }
    } else {
        // Sample values count in 16-bit units; normalized values in thousandths (shown as
        // fractions). Either way steps of 1, 2, 5 x 10^k units.
        const bool values = format == FormatValues;
        const double units = values ? 32768.0 : 1000.0;
        // With height 200, range 1 and minSpacing 20, `least` is 0.2. Sample values need 6553.6
        // units and get step 10000; normalized ones need 200 and get 200, labelled 0.2, 0.4 and so
        // on.
        const Int64 step = RoundStep(least * units);
        ticks.push_back({AmplitudeY(0.0, range, height), QStringLiteral("0")});
        for (Int64 v = step; double(v) / units <= range + 1e-9; v += step) {
            const double a = double(v) / units;
            // Drops labels within a pixel of the lane's edge, so in that example 1 gets none.
            if (a * pixelsPerUnit > height / 2.0 - 1) {
                break;
            }
            const QString text = values ? QString::number(v) : QString::number(a, 'g', 4);
            Mirror(ticks, a, range, height, text, QLatin1Char('-') + text);
        }
    }
    // The centre tick and the mirrored pairs were added out of order.
    std::sort(ticks.begin(), ticks.end(), [](const TRulerTick &a, const TRulerTick &b) {
        return a.Pos < b.Pos;
    });
    return ticks;
}

std::vector<TRulerTick> Frequency(Integer rate, Integer height, Integer minSpacing)
{
    std::vector<TRulerTick> ticks;
    if (height <= 1 || rate <= 0) {
        return ticks;
    }
    const double nyquist = rate / 2.0;
    // Row 0 stands for half the sample rate and the last row for 0 Hz, so there are height - 1
    // steps between them.
    const double hzPerPixel = nyquist / (height - 1);
    const Int64 step = RoundStep(std::max(1, minSpacing) * hzPerPixel);
    for (Int64 f = 0; double(f) <= nyquist; f += step) {
        // At 44100 and height 442 a pixel is 50 Hz. A minSpacing of 30 needs 1500 Hz and gets step
        // 2000, so the first tick above zero is "2k" at y = 441 - 40 = 401.
        const Integer y = height - 1 - Integer(std::lround(double(f) / hzPerPixel));
        const QString text = f >= 1000
                                 ? QString::number(double(f) / 1000.0, 'g', 4) + QLatin1Char('k')
                                 : QString::number(f);
        ticks.push_back({y, text});
    }
    // Rising frequency means falling y, so reversing puts the ticks in order from the top.
    std::reverse(ticks.begin(), ticks.end());
    return ticks;
}

} // namespace ruler_ticks
