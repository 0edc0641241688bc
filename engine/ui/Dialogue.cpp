#include "engine/ui/Dialogue.h"

#include <sstream>

#include "engine/text/DidYouMean.h"

namespace engine {

void FieldCodec<Dialogue>::Read(const json& v, Dialogue& out, LoadContext& c) {
    if (!v.is_object()) c.Fail("expected {\"name\", \"sentences\"}, found " + JsonTypeName(v));
    for (const auto& [key, value] : v.items())
        if (key != "name" && key != "sentences")
            c.Fail("unknown key \"" + key + "\" in a dialogue" +
                   DidYouMean(key, {"name", "sentences"}));
    Dialogue read;
    if (v.contains("name")) FieldCodec<std::string>::Read(v["name"], read.name, c);
    if (v.contains("sentences")) {
        const json& sentences = v["sentences"];
        if (sentences.is_string()) {
            std::istringstream lines(sentences.get<std::string>());
            for (std::string line; std::getline(lines, line);)
                if (!line.empty()) read.sentences.push_back(line);
        } else {
            FieldCodec<std::vector<std::string>>::Read(sentences, read.sentences, c);
        }
    }
    out = std::move(read);
}

json FieldCodec<Dialogue>::Write(const Dialogue& v) {
    return {{"name", v.name}, {"sentences", v.sentences}};
}

}  // namespace engine
