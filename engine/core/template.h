#pragma once
// Templates: named factories that build a fresh object tree. The world names each copy after the
// template followed by "(Clone)".
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Object;

class Template {
public:
    using Builder = std::function<void(Object& root)>;

    Template() = default;
    Template(std::string name, Builder build)
        : def_(std::make_shared<const Def>(Def{std::move(name), std::move(build)})) {}

    /// The object name of the template (the copy's name without "(Clone)"). Empty for no template.
    const std::string& name() const;
    explicit operator bool() const { return static_cast<bool>(def_); }
    friend bool operator==(const Template& a, const Template& b) { return a.def_ == b.def_; }

    /// Fills the root object (already named and placed) with components and children.
    void build(Object& root) const;

private:
    struct Def {
        std::string name;
        Builder build;
    };
    std::shared_ptr<const Def> def_;
};

}  // namespace engine
