/*
 * Picks the source to open first.
 */
#include "core/models/player_stream.h"

StreamSource PlayerStream::defaultSource() const
{
    if (sources.isEmpty()) {
        // The made-up source leaves qualityValue unset and currentTime at 0, and takes over the
        // stream's own subtitles.
        StreamSource s;
        s.id = quality.isEmpty() ? QStringLiteral("default") : quality;
        s.url = streamUrl;
        s.label = quality.isEmpty() ? QStringLiteral("720") : quality;
        s.subtitles = subtitles;
        return s;
    }
    for (const StreamSource &s : sources) {
        if (s.isDefault)
            return s;
    }
    return sources.first();
}
