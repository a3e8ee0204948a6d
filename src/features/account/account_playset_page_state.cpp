/*
 * Shows the account's playback settings as groups of options and saves the user's choice. A static
 * table gives the groups; playsetField() and setPlaysetField() link its field names to the members
 * of UserPlayset. playsetGroups() joins the table with the loaded settings to mark the current
 * options. A choice comes back through updatePlayset() as a field name and value, appears at once,
 * and is then replaced by the site's answer or by the earlier settings.
 */
#include "features/account/account_playset_page_state.h"

#include "core/config/app_texts.h"
#include "core/repositories/state_error.h"

#include <vector>

namespace
{

struct PlaysetOption {
    QString label;
    // The text that is compared with the current setting and handed back on a choice; the label is
    // for display alone.
    const char *value;
};

struct PlaysetGroup {
    QString title;
    const char *field;
    std::vector<PlaysetOption> options;
};

// A group added here needs its field name in both functions below. Without it in playsetField() no
// option is marked as selected, and without it in setPlaysetField() a choice is dropped.
const std::vector<PlaysetGroup> &playsetTable()
{
    static const std::vector<PlaysetGroup> groups = {
        { Texts::playsetQuality, "quality",
            { { QStringLiteral("1080"), "0" }, { QStringLiteral("720"), "1" },
                { QStringLiteral("480"), "2" } } },
        { Texts::playsetSize, "sizeSubtitle",
            { { Texts::playsetSizeSmall, "18.1" }, { Texts::playsetMedium, "28.96" },
                { Texts::playsetSizeLarge, "45" }, { Texts::playsetSizeHuge, "65" } } },
        { Texts::playsetColor, "colorSubtitle",
            { { Texts::playsetWhite, "#FFFFFF" }, { Texts::playsetYellow, "#FFFF00" },
                { Texts::playsetCyan, "#00FFFF" }, { Texts::playsetGreen, "#00FF00" } } },
        { Texts::playsetBackground, "bgSubtitle",
            { { Texts::playsetNoBackground, "none" }, { Texts::playsetDimBackground, "rgba(0, 0, 0, 0.5)" },
                { Texts::playsetBlack, "#000000" } } },
        { Texts::playsetSpacing, "spacingSubtitle",
            { { Texts::playsetDefault, "0" }, { Texts::playsetLow, "40" }, { Texts::playsetMedium, "80" },
                { Texts::playsetHigh, "120" } } },
        { Texts::playsetType, "typeSubtitle",
            { { Texts::playsetDefault, "default" }, { Texts::playsetPlain, "none" },
                { Texts::playsetOutline, "outline" }, { Texts::playsetShadow, "shadow" },
                { Texts::playsetRaised, "raised" }, { Texts::playsetDepressed, "depressed" } } },
    };
    return groups;
}

QString playsetField(const UserPlayset &p, const QString &field)
{
    // Numbers become text to be comparable with the table's values: quality 1 gives "1", which
    // marks the 720 option.
    if (field == u"quality")
        return QString::number(p.quality);
    if (field == u"sizeSubtitle")
        return p.sizeSubtitle;
    if (field == u"colorSubtitle")
        return p.colorSubtitle;
    if (field == u"bgSubtitle")
        return p.bgSubtitle;
    if (field == u"spacingSubtitle")
        return QString::number(p.spacingSubtitle);
    if (field == u"typeSubtitle")
        return p.typeSubtitle;
    return {};
}

// False for a field the page does not know.
bool setPlaysetField(UserPlayset &p, const QString &field, const QString &value)
{
    // toInt() gives 0 for text that is not a whole number, so values should come from the table;
    // "1" is stored as 1.
    if (field == u"quality")
        p.quality = value.toInt();
    else if (field == u"sizeSubtitle")
        p.sizeSubtitle = value;
    else if (field == u"colorSubtitle")
        p.colorSubtitle = value;
    else if (field == u"bgSubtitle")
        p.bgSubtitle = value;
    else if (field == u"spacingSubtitle")
        p.spacingSubtitle = value.toInt();
    else if (field == u"typeSubtitle")
        p.typeSubtitle = value;
    else
        return false;
    return true;
}

} // namespace

AccountPlaysetPageState::AccountPlaysetPageState(QObject *parent)
    : QObject(parent)
{
    connect(&m_page, &AccountDataPage::changed, this, &AccountPlaysetPageState::changed);
}

void AccountPlaysetPageState::load()
{
    loadTask();
}

QCoro::Task<> AccountPlaysetPageState::loadTask()
{
    std::optional<UserPlayset> playset = co_await m_page.read(&AccountPagesData::playset);
    if (!playset)
        co_return;
    m_playset = std::move(playset);
    m_page.shown();
}

bool AccountPlaysetPageState::playsetValueMatches(const QString &current, const QString &option)
{
    // Ignores spaces and letter case, so that another spelling of the same value still marks its
    // option: "rgba(0,0,0,0.5)" matches "rgba(0, 0, 0, 0.5)", and "#ffffff" matches "#FFFFFF".
    auto normal = [](QString s) { return s.remove(u' ').toLower(); };
    return normal(current) == normal(option);
}

QVariantList AccountPlaysetPageState::playsetGroups() const
{
    QVariantList out;
    // Without loaded settings there is nothing to mark, so the view gets no groups at all.
    if (!m_playset)
        return out;
    for (const PlaysetGroup &g : playsetTable()) {
        const QString field = QLatin1String(g.field);
        const QString current = playsetField(*m_playset, field);
        QVariantList options;
        for (const PlaysetOption &o : g.options) {
            const QString value = QString::fromUtf8(o.value);
            options << QVariantMap { { QStringLiteral("label"), o.label }, { QStringLiteral("value"), value },
                { QStringLiteral("selected"), playsetValueMatches(current, value) } };
        }
        out << QVariantMap { { QStringLiteral("title"), g.title }, { QStringLiteral("field"), field },
            { QStringLiteral("options"), options } };
    }
    return out;
}

void AccountPlaysetPageState::updatePlayset(const QString &field, const QString &value)
{
    updatePlaysetTask(field, value);
}

QCoro::Task<> AccountPlaysetPageState::updatePlaysetTask(QString field, QString value)
{
    // One save at a time: a choice made while another is being saved is ignored. Two at once could
    // each put back settings that the other had changed.
    if (!m_playset || m_savingPlayset)
        co_return;
    QPointer<AccountPlaysetPageState> self(this);
    const UserPlayset previous = *m_playset;
    UserPlayset changed = previous;
    // An unknown field ends here, before anything is shown or sent.
    if (!setPlaysetField(changed, field, value))
        co_return;
    // Shown at once; put back when the site refuses.
    m_playset = changed;
    m_savingPlayset = true;
    // The local variable named changed hides the signal, hence the explicit this.
    Q_EMIT this->changed();
    std::optional<UserPlayset> saved;
    QString notice;
    try {
        std::shared_ptr<AccountPagesData> source = m_page.data();
        // The whole settings are sent, not just the field that changed.
        saved = co_await source->savePlayset(changed);
    } catch (const StateError &e) {
        // This handler must stand before the general one, or the site's own message would give way
        // to the general text.
        notice = e.message();
    } catch (...) {
        notice = Texts::playsetSaveFailed;
    }
    if (!self)
        co_return;
    // The site's answer wins over what was shown meanwhile. If quality went from 0 to 1 and the
    // save fails, saved is empty and 0 returns.
    m_playset = saved ? *saved : previous;
    m_savingPlayset = false;
    Q_EMIT this->changed();
    if (!saved)
        AccountDataPage::notify(notice);
}
