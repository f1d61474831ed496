// Generation of pictures, atlases, sounds and font links, with a stamp file for incremental runs.
#include "tools/assetgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/Sound.h"
#include "tools/assetgen/Styles.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

namespace fs = std::filesystem;

// The list ends with nullptr, which the loop in makeFont relies on to stop.
const char* const* fallbackFonts() {
    static const char* const fonts[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr};
    return fonts;
}

namespace {

std::string hex(uint64_t v) {
    std::ostringstream s;
    s << std::hex << v;
    return s.str();
}

// The bytes are taken as unsigned so that those above 127 are not sign-extended before the xor.
// Any change to the constants changes every stamp and so redraws everything.
uint64_t fnv(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Each line is a stamp, a tab and a path, as generate writes it. A missing file gives an empty
// map, which makes every picture, atlas and sound count as changed.
std::map<std::string, std::string> readStamps(const fs::path& file) {
    std::map<std::string, std::string> stamps;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto tab = line.find('\t');
        if (tab != std::string::npos) stamps[line.substr(tab + 1)] = line.substr(0, tab);
    }
    return stamps;
}

// Fonts have no stamps, so this runs for each font entry on every run and must cope with a result
// that is already in place.
bool makeFont(const Entry& e, const fs::path& out, std::ostream& log) {
    std::error_code ec;
    fs::path target = e.target;
    if (!fs::exists(target, ec)) {
        for (const char* const* f = fallbackFonts(); *f; ++f)
            if (fs::exists(*f, ec)) {
                log << e.source << ": font file " << e.target << " is not installed, using " << *f << "\n";
                target = *f;
                break;
            }
    }
    if (!fs::exists(target, ec)) {
        log << e.source << ": no font file for " << e.path << " (install fonts-wqy-microhei)\n";
        return false;
    }
    // A link that already points to the chosen file is left alone, yet generate still counts it as
    // written.
    if (fs::is_symlink(out, ec) && fs::read_symlink(out, ec) == target) return true;
    // create_symlink fails if the name is taken, so an old link or file has to go first. Removing
    // a name that does not exist is no error.
    fs::remove(out, ec);
    fs::create_symlink(target, out, ec);
    if (ec) {
        // Where a link cannot be made, the font is copied instead, and from here ec tells only how
        // the copy went.
        ec.clear();
        fs::copy_file(target, out, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) log << e.source << ": cannot place font " << out.string() << ": " << ec.message() << "\n";
    return !ec;
}

}  // namespace

GenerateResult generate(const Manifest& manifest, const std::string& outDir, const std::string& fontFile,
                        const std::string& codeStamp, std::ostream& log) {
    GenerateResult result;
    fs::path root(outDir);
    std::error_code ec;
    fs::create_directories(root, ec);
    fs::path stampFile = root / ".assetgen-stamps";
    auto stamps = readStamps(stampFile);
    std::map<std::string, std::string> newStamps;
    // Opened once just to learn whether captions can be drawn. The answer goes into each stamp, so
    // files made without captions are redone once the font is there.
    bool fontOk = TextPainter(fontFile).ok();
    if (!fontOk) log << "assetgen: cannot open font " << fontFile << "; captions are left out\n";

    struct Job {
        // Points into manifest.entries, so the manifest must not change while the jobs exist.
        const Entry* entry;
        std::string stamp;
        bool ok = false;
        std::string error;
    };
    std::vector<Job> jobs;
    for (const Entry& e : manifest.entries) {
        fs::path out = root / e.path;
        fs::create_directories(out.parent_path(), ec);
        if (e.kind == Kind::Font) {
            if (makeFont(e, out, log))
                ++result.written;
            else
                ++result.failed;
            continue;
        }
        std::string stamp = hex(fnv(e.signature() + "|" + codeStamp + "|" + (fontOk ? "font" : "nofont")));
        auto old = stamps.find(e.path);
        // A matching stamp is not enough: a file that was deleted by hand is made again. The stamp
        // of a kept file must be carried over, because only newStamps is saved at the end.
        if (old != stamps.end() && old->second == stamp && fs::exists(out, ec)) {
            newStamps[e.path] = stamp;
            ++result.kept;
            continue;
        }
        jobs.push_back({&e, stamp});
    }

    // Files are independent: draw them on a few threads, each with its own font face.
    std::atomic<size_t> next{0};
    // Each next++ hands out an index once, so a Job is written by a single thread and needs no
    // lock. Workers put their errors in the Job and leave log, result and newStamps to the calling
    // thread. The jobs vector must not grow once they start, or their references would dangle.
    auto worker = [&] {
        TextPainter text(fontFile);
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            const Entry& e = *job.entry;
            std::string file = (root / e.path).string();
            if (e.kind == Kind::Sound) {
                auto samples = synthesize(e, job.error);
                // No samples counts as a failure, and then writeOgg is not called.
                job.ok = !samples.empty() && writeOgg(file, samples, kSampleRate, job.error);
            } else {
                Canvas canvas(e.fileWidth(), e.fileHeight());
                if (e.kind == Kind::Atlas)
                    drawAtlas(e, canvas, text);
                else
                    drawPicture(e, canvas, text);
                job.ok = writePng(file, canvas.width(), canvas.height(), canvas.toRGBA8(), job.error);
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    // With 8 cores and 2 jobs, this gives 4 and the next line cuts it to 2.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    threads = static_cast<unsigned>(std::min<size_t>(threads, std::max<size_t>(jobs.size(), 1)));
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread runs worker too; with one job no thread is
    // started.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();

    // Read only after all joins. Going through the jobs in manifest order keeps the log the same
    // however the threads were scheduled.
    for (const Job& job : jobs) {
        if (job.ok) {
            // Only a finished file gets its stamp. A failed one loses its old stamp as well, so
            // the next run tries it again.
            newStamps[job.entry->path] = job.stamp;
            ++result.written;
        } else {
            log << job.entry->source << ": "
                << (job.error.empty() ? "cannot make " + job.entry->path : job.error) << "\n";
            ++result.failed;
        }
    }
    // Stamps of entries that are gone are dropped; their files stay (nothing is ever deleted).
    std::ofstream st(stampFile, std::ios::trunc);
    for (const auto& [path, stamp] : newStamps) st << stamp << '\t' << path << '\n';
    return result;
}

}  // namespace assetgen
