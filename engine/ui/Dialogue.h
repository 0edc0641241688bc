#pragma once

#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace engine {

// A named list of sentences, shown one at a time by the DialogueManager. In a scene file:
// {"name": "Guide", "sentences": ["Hello.", "Take the phone."]}; "sentences" may instead be
// one text with a sentence per line.
struct Dialogue {
    std::string name;
    std::vector<std::string> sentences;
};

template <>
struct FieldCodec<Dialogue> {
    static void Read(const json& v, Dialogue& out, LoadContext& c);
    static json Write(const Dialogue& v);
    static std::string TypeName(const Registry&) { return "dialogue"; }
};

}  // namespace engine
