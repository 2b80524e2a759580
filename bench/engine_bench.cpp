// Micro-benchmarks of the engine's hot paths, without process start-up.
// bench/compare-pari measures whole jobs side by side with PARI/GP.
#include "engine/Engine.h"
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Writes every term from x^degree down to x^0, each with a sign and exactly `digits` digits:
// degree 1 and 2 digits could give " + 47x^1 - 30x^0". The same seed gives the same text, so runs
// are comparable.
std::string randomPolyText(int degree, int digits, unsigned seed) {
    std::mt19937_64 random(seed);
    std::string text;
    for (int i = degree; i >= 0; --i) {
        text += random() % 2 ? " - " : " + ";
        // The first digit is 1 to 9, so no coefficient is zero or shorter than asked.
        text += static_cast<char>('1' + random() % 9);
        for (int d = 1; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        text += "x^" + std::to_string(i);
    }
    return text;
}

void ReadWriteDegree5000(benchmark::State &state) {
    const std::string text = randomPolyText(5000, 100, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(BigPoly(text).Str());
}
BENCHMARK(ReadWriteDegree5000)->Unit(benchmark::kMillisecond);

void MulDegree5000OverQ(benchmark::State &state) {
    // Different seeds, since equal operands would make this a squaring.
    const BigPoly a(randomPolyText(5000, 100, 1)), b(randomPolyText(5000, 100, 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(a * b);
}
BENCHMARK(MulDegree5000OverQ)->Unit(benchmark::kMillisecond);

// The product is formed anew in each pass, so the time covers the multiplication and the
// reduction.
void MulDegree5000Mod60BitPrime(benchmark::State &state) {
    const BigPoly a(randomPolyText(5000, 100, 1)), b(randomPolyText(5000, 100, 2));
    for (auto _ : state)
        benchmark::DoNotOptimize((a * b).Mod(1152921504606846883));
}
BENCHMARK(MulDegree5000Mod60BitPrime)->Unit(benchmark::kMillisecond);

void PrimitivePolysTwoToThe16(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(qkFindPrimitivePolys(16, 2));
}
BENCHMARK(PrimitivePolysTwoToThe16)->Unit(benchmark::kMillisecond);

void ZechLogsTwoToThe20(benchmark::State &state) {
    const std::string polys = qkFindPrimitivePolys(20, 2);
    // Takes the first line of the list, or all of it if there is no newline. The search stays
    // outside the timed loop.
    const BigPoly f(polys.substr(0, polys.find('\n')));
    for (auto _ : state)
        benchmark::DoNotOptimize(qkZechLogsText(f, 2));
}
BENCHMARK(ZechLogsTwoToThe20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
