/*
 * Chooses the title text to show by stripping the download phrase from each candidate and testing
 * what remains for Persian letters, Latin letters or a purely numeric form. The patterns are built
 * once and shared by the calls.
 */
#include "core/utils/media_title.h"

#include "core/config/app_texts.h"
#include "core/utils/ecma_regex.h"

namespace
{

// Built together on first use, then shared by every call.
struct Patterns {
    QRegularExpression persian = ecmaRegex(u"[\\u0600-\\u06FF]");
    QRegularExpression latin = ecmaRegex(u"[A-Za-z]");
    QRegularExpression latinCaption = ecmaRegex(u"[A-Za-z\\u00C0-\\u024F]");
    QRegularExpression numericTitle = ecmaRegex(u"^[0-9][0-9 .,:/!?+&-]*$");
    QRegularExpression downloadPrefix = ecmaRegex(Texts::downloadPrefixPattern, true);
};

const Patterns &patterns()
{
    static const Patterns p;
    return p;
}

} // namespace

bool MediaTitle::hasPersian(const QString &s)
{
    return patterns().persian.match(s).hasMatch();
}

QString MediaTitle::stripDownloadPrefix(const QString &s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return {};
    const QRegularExpressionMatch m = patterns().downloadPrefix.match(t);
    if (!m.hasMatch())
        return t;
    QString rest = t;
    rest.remove(m.capturedStart(), m.capturedLength());
    return rest.trimmed();
}

QString MediaTitle::preferEnglish(const std::optional<QString> &english,
    const std::optional<QString> &persian, const std::optional<QString> &title)
{
    const QString candidates[] = { stripDownloadPrefix(english.value_or(QString())),
        stripDownloadPrefix(title.value_or(QString())) };
    // English is tried before title, so it wins when both have Latin letters and no Persian ones.
    // A bare number such as "300" has no letter and is passed over in this round.
    for (const QString &c : candidates) {
        if (!c.isEmpty() && !hasPersian(c) && patterns().latin.match(c).hasMatch())
            return c;
    }
    const QString fa = persian.value_or(QString()).trimmed();
    // Second round: the first non-empty candidate that says something other than the Persian
    // title, even if it is numeric or Persian itself.
    for (const QString &c : candidates) {
        if (!c.isEmpty() && c != fa)
            return c;
    }
    return fa;
}

QString MediaTitle::englishCaption(const QString &s)
{
    const QString t = stripDownloadPrefix(s);
    if (hasPersian(t))
        return {};
    // Accented Latin letters count, and so do titles without letters such as "1917" or "9-1-1".
    if (patterns().latinCaption.match(t).hasMatch() || patterns().numericTitle.match(t).hasMatch())
        return t;
    return {};
}
