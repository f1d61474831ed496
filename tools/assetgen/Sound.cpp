// Additive synthesis with a plucked envelope: a sequence of notes, or all of them at once as a chord.
#include "tools/assetgen/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {

// A number must fill the whole word and lie strictly between 0 and 20000, so "440Hz" fails. Note
// letters may be in either case, with one optional # or b and a single octave digit from 0 to 8.
double noteFrequency(const std::string& w) {
    if (w == "-") return 0;
    if (w.empty()) return -1;
    if ((w[0] >= '0' && w[0] <= '9')) {
        char* end = nullptr;
        double f = std::strtod(w.c_str(), &end);
        return (*end == '\0' && f > 0 && f < 20000) ? f : -1;
    }
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char n = static_cast<char>(w[0] & ~0x20);
    if (n < 'A' || n > 'G') return -1;
    int semi = semis[n - 'A'];
    size_t i = 1;
    if (i < w.size() && w[i] == '#')
        ++semi, ++i;
    else if (i < w.size() && w[i] == 'b')
        --semi, ++i;
    if (i + 1 != w.size() || w[i] < '0' || w[i] > '8') return -1;
    int octave = w[i] - '0';
    // A4 gives (4 + 1) * 12 + 9 = 69, the 440 Hz reference; each semitone multiplies by the
    // twelfth root of 2. Bb3 gives 58, about 233.1 Hz.
    int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

double wave(const std::string& kind, double phase) {
    double s = std::sin(phase);
    if (kind == "square") return std::tanh(4 * s) * 0.6;
    if (kind == "triangle") return 2 / 3.14159265 * std::asin(s);
    if (kind == "bell") return s * 0.7 + 0.3 * std::sin(phase * 2.76);
    return s + 0.25 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);  // a warm sine
}

}  // namespace

std::vector<int16_t> synthesize(const Entry& e, std::string& error) {
    std::vector<double> notes;
    std::string list = e.option("notes", "660");
    // The loop also runs with at equal to the length, so an empty list or a trailing comma yields
    // an empty word and is reported as a bad note.
    for (size_t at = 0; at <= list.size();) {
        size_t comma = list.find(',', at);
        std::string word = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        double f = noteFrequency(word);
        if (f < 0) {
            error = e.source + ": bad note '" + word + "'";
            return {};
        }
        notes.push_back(f);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    const size_t total = static_cast<size_t>(e.seconds * kSampleRate);
    std::vector<double> mixBuf(total, 0.0);
    std::string kind = e.option("wave", "sine");
    bool chord = e.option("mode", "seq") == "chord";
    double vol = e.number("vol", 0.5);
    double beat = chord ? e.seconds : e.number("beat", e.seconds / notes.size());
    if (!(beat > 0)) {
        error = e.source + ": beat must be above 0 seconds";
        return {};
    }
    double bass = e.number("bass", 0);
    for (size_t k = 0; k < notes.size(); ++k) {
        if (notes[k] <= 0) continue;
        double start = chord ? 0 : k * beat;
        // In a sequence each note rings for 1.6 beats and overlaps the next, cut at the end of the
        // sound. Notes that would start after the end are skipped.
        double len = chord ? e.seconds : std::min(beat * 1.6, e.seconds - start);
        if (len <= 0) continue;
        size_t s0 = static_cast<size_t>(start * kSampleRate);
        size_t n = static_cast<size_t>(len * kSampleRate);
        for (size_t i = 0; i < n && s0 + i < total; ++i) {
            double t = double(i) / kSampleRate;
            // A 6 ms rise, a decay to about 4 % over the note's length and a 10 ms fade to zero,
            // so notes start and stop without a step.
            double env =
                std::min(1.0, t / 0.006) * std::exp(-t * 3.2 / len) * std::min(1.0, (len - t) / 0.01);
            double phase = 2 * 3.14159265358979 * notes[k] * t;
            mixBuf[s0 + i] += wave(kind, phase) * env / (chord ? std::sqrt(double(notes.size())) : 1.0);
        }
    }
    if (bass > 0) {
        // A soft low drone under a loop, following the first note of each bar of four.
        for (size_t i = 0; i < total; ++i) {
            double t = double(i) / kSampleRate;
            // Rounds down to a multiple of four notes: with beat 0.25, t = 1.3 gives bar 4. A rest
            // there, or a list already finished, leaves the drone silent.
            size_t bar = static_cast<size_t>(t / (beat * 4)) * 4;
            double f = bar < notes.size() && notes[bar] > 0 ? notes[bar] / 4 : 0;
            mixBuf[i] += bass * std::sin(2 * 3.14159265358979 * f * t);
        }
    }
    double peak = 1e-9;
    for (double v : mixBuf) peak = std::max(peak, std::fabs(v));
    std::vector<int16_t> out(total);
    // Mixes peaking above 1 are scaled down, quieter ones are not raised. With vol 0.5 and a peak
    // of 2 the gain is 8000, so the loudest sample is 16000.
    double gain = vol * 32000.0 / std::max(peak, 1.0);
    for (size_t i = 0; i < total; ++i) {
        double edge = std::min({1.0, double(i) / 64.0, double(total - i) / 64.0});  // no clicks at the ends
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mixBuf[i] * gain * edge, -32767.0, 32767.0)));
    }
    return out;
}

}  // namespace assetgen
