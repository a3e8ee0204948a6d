#pragma once

#include <QString>
#include <QUrl>

// A link that may be handed to the system or fetched as a web resource: http or https with a
// host, no user info, and no control character or line break anywhere in it.
bool isWebLink(const QUrl &url);
bool isWebLink(const QString &text);
