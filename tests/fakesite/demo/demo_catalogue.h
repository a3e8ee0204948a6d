#pragma once

#include "fake_site.h"

namespace DemoCatalogue
{

// The single-post answer of a catalogue title, built from its card: poster, wide image, genre,
// country and plot, and one season of episodes for a series. Null for an id it does not list.
FakeSite::Json titlePage(int postId);

} // namespace DemoCatalogue
