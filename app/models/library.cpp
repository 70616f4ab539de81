/*
 * Builds the models once, on first use, and finds them by name; "Customer" is kept apart because
 * that one name covers several looks.
 */
#include "app/models/library.h"

namespace client::models {

namespace {

struct Library {
    std::vector<Model> models;  // one of each name
    std::vector<Model> people;  // the looks of "Customer"
};

const Library& library() {
    // Nothing changes the vectors after this one build, so pointers from findModel stay valid
    // until exit.
    static const Library lib = [] {
        Library l;
        addPets(l.models);
        addGoods(l.models);
        addBattleUnits(l.models);
        for (int v = 0; v < peopleVariants(); ++v) l.people.push_back(person(v));
        return l;
    }();
    return lib;
}

}  // namespace

const Model* findModel(std::string_view name, int variant) {
    const Library& lib = library();
    if (name == "Customer") {
        auto n = static_cast<int>(lib.people.size());
        // Wraps negative variants too: with 5 looks, -1 % 5 is -1, and (-1 + 5) % 5 gives 4, the
        // last look.
        return &lib.people[static_cast<size_t>(((variant % n) + n) % n)];
    }
    for (const Model& m : lib.models)
        if (m.name == name) return &m;
    return nullptr;
}

std::vector<std::string> modelNames() {
    std::vector<std::string> names;
    for (const Model& m : library().models) names.push_back(m.name);
    names.push_back("Customer");
    return names;
}

int variantCount(std::string_view name) { return name == "Customer" ? peopleVariants() : 1; }

}  // namespace client::models
