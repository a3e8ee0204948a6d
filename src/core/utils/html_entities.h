#pragma once

#include <QString>

// Replaces the HTML character references the site leaves in titles, genres, plots and labels.
// Unknown names and out-of-range numbers stay as written; the output is not scanned again.
QString decodeHtmlEntities(const QString &s);
