#include "sim/state_digest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "sim/object_path.h"

namespace sim {

namespace {

// 64-bit FNV-1a: small, and the same on every machine (std::hash is not).
class Digest {
public:
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            value_ ^= c;
            value_ *= 0x100000001b3ULL;
        }
        // A separator, so that "ab"+"c" and "a"+"bc" differ.
        value_ ^= 0xff;
        value_ *= 0x100000001b3ULL;
    }
    void add(int64_t n) { add(std::to_string(n)); }
    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
        return text;
    }

private:
    uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Millimetres, with a fixed mark for what is not a number.
int64_t millimetres(float metres) {
    double mm = std::round(static_cast<double>(metres) * 1000.0);
    if (!std::isfinite(mm) || std::fabs(mm) > 9e18) return INT64_MIN;
    return static_cast<int64_t>(mm);
}

void addValue(Digest& d, const engine::SavedState& s, const std::string& key) {
    using T = engine::SavedState::ValueType;
    d.add(key);
    switch (s.typeOf(key)) {
        case T::Int:
            d.add("int");
            d.add(static_cast<int64_t>(s.getInt(key)));
            break;
        case T::Float: {
            d.add("float");
            float f = s.getFloat(key);
            uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            d.add(static_cast<int64_t>(bits));
            break;
        }
        case T::String:
            d.add("string");
            d.add(s.getString(key));
            break;
        case T::None:
            break;
    }
}

// The other files of the data folder (the queue of orders, say), by name; the store's own file
// is read through the store, whose values may not be on disk yet.
void addFiles(Digest& d, const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && !name.starts_with(engine::SavedState::fileName))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        d.add(file.filename().string());
        d.add(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
}

}  // namespace

std::string stateDigest(const engine::Store& store, const std::filesystem::path& dataDir) {
    Digest state;
    for (const auto& key : store.keys()) addValue(state, store, key);
    addFiles(state, dataDir);
    return state.hex();
}

SceneDigest sceneDigest(engine::World& world) {
    Digest scene;
    int64_t objects = 0;
    scene.add(world.activeScene());
    world.forEachObject(
        [&](engine::Object& o) {
            ++objects;
            scene.add(pathOf(o));
            scene.add(o.activeSelf() ? "on" : "off");
            engine::Vec3 p = o.position();
            scene.add(millimetres(p.x));
            scene.add(millimetres(p.y));
            scene.add(millimetres(p.z));
        },
        /*includeInactive=*/true);
    return {scene.hex(), objects};
}

std::string bothDigests(const std::string& state, const std::string& scene) {
    Digest both;
    both.add(state);
    both.add(scene);
    return both.hex();
}

}  // namespace sim
