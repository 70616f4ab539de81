/*
 * Stores material properties by name and hands renderers either the shared material or a private
 * copy. materialAt puts its copy into sharedMaterials as well as instances_, so code that reads
 * the shared list sees the changes made to the copy.
 */
#include "engine/render/material.h"

#include "engine/core/world.h"

namespace engine {

// The maps compare string views directly, so a key string is built only when the property is new.
void Material::setColor(std::string_view property, Color c) {
    auto it = colors_.find(property);
    if (it == colors_.end()) {
        colors_.emplace(std::string(property), c);
    } else {
        it->second = c;
    }
}

Color Material::getColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::clear() : it->second;
}

void Material::setFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it == floats_.end()) {
        floats_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

float Material::getFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

void Material::setTextureOffset(std::string_view texture, Vec2 offset) {
    auto it = offsets_.find(texture);
    if (it == offsets_.end()) {
        offsets_.emplace(std::string(texture), offset);
    } else {
        it->second = offset;
    }
}

Vec2 Material::getTextureOffset(std::string_view texture) const {
    auto it = offsets_.find(texture);
    return it == offsets_.end() ? Vec2{} : it->second;
}

// Copies every property; copying a copy adds the suffix again, as in "Crate (Instance)
// (Instance)".
std::shared_ptr<Material> Material::instance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

// Fills a missing or null first slot for good, so later calls return the same material.
std::shared_ptr<Material> Renderer::sharedMaterial() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) {
        auto m = std::make_shared<Material>("Default");
        m->setColor(Color::white());
        if (sharedMaterials.empty()) {
            sharedMaterials.push_back(std::move(m));
        } else {
            sharedMaterials.front() = std::move(m);
        }
    }
    return sharedMaterials.front();
}

Material* Renderer::materialAt(size_t i) {
    // Makes sure slot 0 is filled, which is why material() can dereference the result without a
    // test.
    if (i == 0) sharedMaterial();
    if (i >= sharedMaterials.size() || !sharedMaterials[i]) {
        world().log().error("renderer on '" + object().name() + "' has no material " + std::to_string(i));
        return nullptr;
    }
    if (instances_.size() < sharedMaterials.size()) instances_.resize(sharedMaterials.size());
    // A slot holds our copy until scene code puts another material there.
    if (instances_[i] != sharedMaterials[i]) {
        // On first use the instance slot is null and differs, so the copy is made here; later
        // calls find both slots equal and return it. Two slots sharing one material end up with
        // separate copies.
        instances_[i] = sharedMaterials[i]->instance();
        sharedMaterials[i] = instances_[i];
    }
    return instances_[i].get();
}

}  // namespace engine
