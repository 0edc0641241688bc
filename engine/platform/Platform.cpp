/*
 * Builds the services around one seed and one transcript, lending the transcript a pointer to
 * `time` that is withdrawn on destruction, since the transcript may live longer.
 */
#include "engine/platform/Platform.h"

namespace engine {

Platform::Platform(PreferenceStore& store_, Transcript& transcript_, std::uint32_t seed,
                   const std::string& analyticsPath)
    : store(store_),
      transcript(transcript_),
      console(transcript_),
      analytics(transcript_, analyticsPath),
      random(seed),
      looksRandom(seed) {
    transcript.SetClock(&time);
}

Platform::~Platform() {
    transcript.SetClock(nullptr);
}

}  // namespace engine
