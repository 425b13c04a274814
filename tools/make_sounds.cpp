// Writes the program's two sounds as 16-bit PCM mono WAV files into the given folder:
// laser.wav, a short bright rising sweep for a right answer, and mamon.wav, a longer
// low falling buzz for a wrong one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 22050;

void put16(std::ofstream& out, std::uint16_t v)
{
    out.put(char(v & 0xff)).put(char(v >> 8));
}
void put32(std::ofstream& out, std::uint32_t v)
{
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}

bool writeWav(const std::string& path, const std::vector<double>& samples)
{
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, Rate);
    put32(out, Rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (double s : samples)
        put16(out, std::uint16_t(std::int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32767))));
    return bool(out);
}

// A tone whose frequency glides from `from` to `to` Hz, shaped by a short attack and release.
std::vector<double> glide(double seconds, double from, double to, double (*wave)(double phase))
{
    const int count = int(seconds * Rate);
    std::vector<double> samples(static_cast<std::size_t>(count));
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / count;
        const double frequency = from * std::pow(to / from, t);
        phase += frequency / Rate;
        const double envelope = std::min({1.0, i / (0.01 * Rate), (count - i) / (0.03 * Rate)});
        samples[std::size_t(i)] = 0.6 * envelope * wave(phase - std::floor(phase));
    }
    return samples;
}

double bright(double phase) // a sine with its third harmonic
{
    const double a = 2 * std::numbers::pi * phase;
    return 0.75 * std::sin(a) + 0.25 * std::sin(3 * a);
}

double buzz(double phase) // a sawtooth
{
    return 2 * phase - 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string folder = argc > 1 ? argv[1] : ".";
    const bool ok = writeWav(folder + "/laser.wav", glide(0.4, 700, 2800, bright))
                    && writeWav(folder + "/mamon.wav", glide(0.8, 180, 70, buzz));
    if (!ok)
        std::fprintf(stderr, "make_sounds: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
