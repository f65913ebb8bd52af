#pragma once

namespace quarlen::preview {

// num / den rounded to the nearest whole number, halves away from zero (den > 0).
inline long long RoundDiv(long long num, long long den) {
    return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

}  // namespace quarlen::preview
