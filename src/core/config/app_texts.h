/*
 * Holds the application's wording, the markers and regular expressions matched against the site's
 * labels, and the table of archive categories, as global QString constants. Where QV_TEXTS_DEFINE
 * is set before the first include, the macros expand to definitions; elsewhere they leave bare
 * declarations that the linker resolves to those objects. Many messages are stored in pieces that
 * callers join around a number or a name, so leading and trailing blanks belong to the text. Equal
 * wording under two names means two separate constants. The language sets no order between the
 * initialisers of different units, so a global elsewhere must not read these while it is being
 * built.
 */
#pragma once

#include <QString>

// The system's own texts, byte for byte (zero-width non-joiners included). Code and tests use
// these names; no Persian literal is written anywhere else. Add each text once, in its area, as
// QV_TEXT(name, "text"). Every unit that includes this header sees declarations only; the texts
// are built once, in app_texts.cpp.
#ifdef QV_TEXTS_DEFINE
#define QV_TEXT(name, literal) extern const QString name = QStringLiteral(literal)
// Variadic because the preprocessor does not protect commas inside braces: a table would otherwise
// be split into many arguments. __VA_ARGS__ puts them back together, commas included. The explicit
// extern matters as well, since a const object at namespace scope otherwise has internal linkage
// and the other units' declarations would find nothing to link to.
#define QV_TEXT_ROWS(declarator, ...) extern const QString declarator = __VA_ARGS__
#else
// The literal is accepted and dropped, so one list of rows serves both expansions and a name
// cannot be declared without its definition also being written. Changing only the wording leaves
// this expansion as it was.
#define QV_TEXT(name, literal) extern const QString name
// The declarator keeps its array bounds, so a unit that sees just the declaration still knows the
// size: archiveCategoryRows[12][3] can be looped over without a separate count. With more than 12
// rows the definition does not compile; with fewer, the rest would be null strings.
#define QV_TEXT_ROWS(declarator, ...) extern const QString declarator
#endif

namespace Texts
{

// One line a text: tools/gen-ui-texts.py reads them so.
// clang-format off
QV_TEXT(appTitle, "quor vanta");

// --- transport and repository ---
// Failure texts by status and kind (the repository's failure message).
QV_TEXT(failureSessionExpired, "نشست شما منقضی شده است؛ دوباره وارد شوید.");
// Concerns a refusal by permission, while failureSessionExpired asks for a new sign-in. Mixing the
// two would send a signed-in user back to the form for nothing.
QV_TEXT(failureForbidden, "اجازهٔ انجام این کار را ندارید.");
QV_TEXT(failureTooManyRequests, "تعداد درخواست زیاد است؛ کمی بعد دوباره تلاش کنید.");
QV_TEXT(failureServer, "سرور موقتاً پاسخگو نیست. کمی بعد دوباره تلاش کنید.");
// Timeout and connection failure are worded apart: this one suggests another try, while
// failureConnection points at the user's own network or VPN.
QV_TEXT(failureTimeout, "زمان پاسخ سرور به پایان رسید. دوباره تلاش کنید.");
QV_TEXT(failureConnection, "ارتباط با سرور برقرار نشد. اینترنت یا VPN را بررسی کنید.");

// --- sign-in and account ---
QV_TEXT(registerDoneSignIn, "عضویت انجام شد؛ اکنون وارد حساب شوید.");
// Blames the credentials, so it fits only an answer that really rejected them; loginFailedRetry
// makes no such claim and suits a sign-in that failed for some other reason.
QV_TEXT(loginWrongCredentials, "نام کاربری یا رمز عبور اشتباه است");
QV_TEXT(loginFailedRetry, "ورود انجام نشد. دوباره تلاش کنید.");
QV_TEXT(registerFailed, "ثبت\u200Cنام ناموفق بود");
// Ends in a colon and a blank; the detail is appended directly. registerFailed is the complete
// sentence for when there is no detail to show.
QV_TEXT(registerErrorPrefix, "خطای ثبت\u200Cنام: ");
QV_TEXT(qrExpired, "کد ورود منقضی شده است");
// Tells of a check that failed, which says nothing about the code itself; qrExpired is the text
// for a code that has run out.
QV_TEXT(qrCheckFailed, "خطا در بررسی ورود QR");
QV_TEXT(passwordCodeRequestFailed, "ارسال کد بازیابی ناموفق بود");
// Says the code was wrong, whereas passwordCodeVerifyFailed says only that the check did not
// succeed, leaving open whether the code was right.
QV_TEXT(passwordCodeInvalid, "کد معتبر نیست");
QV_TEXT(passwordCodeVerifyFailed, "تأیید کد ناموفق بود");
QV_TEXT(passwordResetFailed, "تغییر رمز ناموفق بود");

// --- account screen: sign-in form, QR sign-in, password reset ---
QV_TEXT(accountTitleLogin, "ورود به حساب");
QV_TEXT(accountTitleRegister, "عضویت");
QV_TEXT(accountModeLogin, "ورود");
QV_TEXT(accountClose, "بستن");
QV_TEXT(accountHintIdentifier, "نام کاربری / ایمیل / شماره تماس");
QV_TEXT(accountHintUsername, "نام کاربری");
QV_TEXT(accountHintEmail, "ایمیل");
QV_TEXT(accountHintMobile, "شماره موبایل (اختیاری)");
QV_TEXT(accountHintPassword, "رمز عبور");
QV_TEXT(accountPasteIdentifier, "چسباندن نام کاربری");
QV_TEXT(accountPastePassword, "چسباندن رمز عبور");
QV_TEXT(accountQrButton, "ورود آسان (QR)");
QV_TEXT(accountForgotPassword, "فراموشی رمز عبور");
QV_TEXT(accountEnterCredentials, "نام کاربری و رمز عبور را وارد کنید");
QV_TEXT(accountEnterRegistration, "نام کاربری، ایمیل و رمز عبور را وارد کنید");
QV_TEXT(accountLoginFailed, "ورود ناموفق بود");
// The sign-in itself may have succeeded here; what failed is keeping the session on the device.
// That is why it does not mention the credentials.
QV_TEXT(accountSessionNotSaved, "ذخیرهٔ نشست روی دستگاه انجام نشد. دوباره تلاش کنید.");
// Opens a bracket that accountLoginErrorSuffix closes. With 500 between them the message ends in
// "(500).", so the two must be used together.
QV_TEXT(accountLoginErrorPrefix, "خطا در تکمیل ورود (");
QV_TEXT(accountLoginErrorSuffix, ").");
QV_TEXT(accountRegisterFailed, "عضویت ناموفق بود");
QV_TEXT(accountRegisterDone, "عضویت انجام شد؛ وارد حساب شوید.");
QV_TEXT(accountConnectionError, "خطا در برقراری ارتباط");
QV_TEXT(accountClipboardEmpty, "متنی برای چسباندن کپی نشده است.");
QV_TEXT(accountClipboardUnreadable, "متن کپی‌شده خوانده نشد. دوباره کپی کنید.");
// Joins the failure and the offer to retry in one text, so it can serve as the label of a single
// clickable element.
QV_TEXT(accountLoadRetry, "دریافت حساب ناموفق بود؛ تلاش دوباره");
QV_TEXT(accountLogout, "خروج از حساب کاربری");
QV_TEXT(qrUnavailable, "کد ورود در دسترس نیست");
QV_TEXT(qrCreateFailed, "خطا در ساخت کد ورود");
QV_TEXT(qrTimedOut, "مهلت کد منقضی شد");
QV_TEXT(qrLoginFailed, "ورود آسان ناموفق بود");
QV_TEXT(qrBackToForm, "بازگشت به ورود/عضویت");
QV_TEXT(qrScanHint, "با اسکن QR روی دستگاه دیگر وارد شوید");
// The remaining seconds go between this and qrExpiresSuffix: prefix, 45, suffix reads as "expires
// in 45 seconds". Both inner blanks come from the texts, so the number is inserted bare.
QV_TEXT(qrExpiresPrefix, "انقضا تا ");
QV_TEXT(qrExpiresSuffix, " ثانیه");
QV_TEXT(qrFetching, "در حال دریافت QR...");
QV_TEXT(qrLinkLabel, "آدرس ورود آسان");
QV_TEXT(qrCodeLabel, "کد ورود آسان");
// A plain hyphen as a placeholder, so a row keeps its shape when there is no link or code to show.
// detailNoCount uses a long dash instead.
QV_TEXT(qrNoValue, "-");
QV_TEXT(qrWaiting, "در انتظار تأیید ورود...");
// Speaks of fetching, as qrFetching does, but without naming the QR code. qrWaiting belongs to the
// later step, when a code exists and approval is awaited.
QV_TEXT(qrCreating, "در حال دریافت...");
QV_TEXT(resetTitleEmail, "بازیابی رمز عبور");
QV_TEXT(resetTitleCode, "کد تأیید پنج‌رقمی");
QV_TEXT(resetTitlePassword, "رمز عبور جدید");
QV_TEXT(resetHintEmail, "ایمیل حساب");
QV_TEXT(resetHintCode, "کد پنج‌رقمی");
QV_TEXT(resetHintPassword, "رمز عبور جدید");
QV_TEXT(resetHintRepeat, "تکرار رمز جدید");
// The address stands between this and resetCodeSentSuffix. The user sees where the code went and
// can notice a mistyped address before entering it.
QV_TEXT(resetCodeSentPrefix, "کد ارسال‌شده به ");
QV_TEXT(resetCodeSentSuffix, " را وارد کنید.");
QV_TEXT(resetSendCode, "ارسال کد");
QV_TEXT(resetVerifyCode, "تأیید کد");
QV_TEXT(resetChangePassword, "تغییر رمز");
QV_TEXT(resetEmailInvalid, "ایمیل معتبر وارد کنید");
// States five digits, as resetTitleCode and resetHintCode do. If the length of the code changes,
// all three must change with the check.
QV_TEXT(resetCodeInvalid, "کد پنج‌رقمی را وارد کنید");
// The minimum of eight characters is part of the wording, in Persian digits, and does not follow
// any constant. passwordTooShort repeats the number for the profile page, so a new minimum has to
// reach both texts and the checks behind them.
QV_TEXT(resetPasswordShort, "رمز باید حداقل ۸ نویسه باشد");
QV_TEXT(resetPasswordMismatch, "تکرار رمز یکسان نیست");
QV_TEXT(resetDone, "رمز عبور تغییر کرد؛ با رمز جدید وارد شوید.");

// --- catalogue ---
// Patterns over titles and version labels (lower-cased labels for the four version patterns).
QV_TEXT(downloadPrefixPattern, "^(دانلود\\s*(فیلم|سریال)|Download\\s+(Movie|Series))\\s+");
// The Persian word also occurs inside the phrase for "without dub", and "no dub" satisfies the
// English part. A match here therefore does not prove a dub on its own; noDubPattern has to be
// consulted too. "undubbed" does not match, because there is no word boundary before its "dub".
QV_TEXT(dubPattern, "دوبله|\\b(?:dub|dubbed|dubled)\\b");
// The separator class may repeat or be absent, so "nodub", "no-dub" and "no _dub" all match. The
// hyphen stands last in the brackets and is therefore literal rather than a range. The Persian
// part likewise accepts any amount of white space, none included.
QV_TEXT(noDubPattern, "بدون\\s*دوبله|\\b(?:no[ _-]*dub|non[ _-]*dubbed|undubbed)\\b");
// "hard" or "soft" alone is enough, since the "sub" part after it is optional: "soft", "softsub"
// and "hard-subtitles" all match. A bare "sub" does not; without one of those two words the
// English part needs "subtitle", "subtitles" or "subtitled". The Persian phrase for "without
// subtitles" matches as well, so noSubPattern has to settle such labels.
QV_TEXT(subPattern, "زیر\\s*نویس|(?:هارد|سافت)\\s*ساب|\\b(?:(?:hard|soft)(?:[ _-]*sub(?:title|titles|s)?)?|subtitles?|subtitled)\\b");
// "nosub", "no subs" and "no-subtitles" match through the first English branch. The second is
// stricter: "without subtitle" or "without subtitles", with exactly one blank between the words.
QV_TEXT(noSubPattern, "بدون\\s*زیر\\s*نویس|\\b(?:no[ _-]*sub(?:title|titles|s)?|without subtitles?)\\b");
QV_TEXT(chartUntitled, "بدون عنوان");
// Says that an answer came but could not be used; chartLoadFailed and artistsLoadFailed speak of
// the fetch itself.
QV_TEXT(catalogueInvalidAnswer, "پاسخ نامعتبر است");
QV_TEXT(chartLoadFailed, "خطا در دریافت اطلاعات");
QV_TEXT(artistsLoadFailed, "خطا در دریافت هنرمندان");
// The twelve fixed archive categories: title, marker looked for in the site's category titles
// (empty: none), and the link used when no site category carries the marker.
QV_TEXT_ROWS(archiveCategoryRows[12][3], {
    {QStringLiteral("فیلم ها"), QStringLiteral("تمام فیلم"), QStringLiteral("?advancedsearch=on&advtype=movies")},
    {QStringLiteral("سریال ها"), QStringLiteral("تمام سریال"), QStringLiteral("?advancedsearch=on&advtype=series")},
    {QStringLiteral("انیمیشن ها"), QString(), QStringLiteral("?advancedsearch=on&advgenre=انیمیشن")},
    {QStringLiteral("انیمه ها"), QStringLiteral("انیمه"), QStringLiteral("?advancedsearch=on&advgenre=انیمه")},
    {QStringLiteral("مستند ها"), QString(), QStringLiteral("?advancedsearch=on&advgenre=مستند")},
    {QStringLiteral("پیشنهادی ها"), QString(), QStringLiteral("?advancedsearch=on&advorderby=rate")},
    {QStringLiteral("فیلم های دوبله"), QStringLiteral("فیلم های دوبله"), QStringLiteral("?advancedsearch=on&advtype=movies&dubled=1")},
    {QStringLiteral("سریال های دوبله"), QStringLiteral("سریال های دوبله"), QStringLiteral("?advancedsearch=on&advtype=series&dubled=1")},
    {QStringLiteral("فیلم های هندی"), QStringLiteral("هندی"), QStringLiteral("?advancedsearch=on&advtype=movies&advcountry=هندوستان")},
    {QStringLiteral("فیلم های کره ای"), QStringLiteral("فیلم های کره"), QStringLiteral("?advancedsearch=on&advtype=movies&advcountry=کره")},
    {QStringLiteral("سریال کره ای"), QStringLiteral("سریال های کره"), QStringLiteral("?advancedsearch=on&advtype=series&advcountry=کره")},
    {QStringLiteral("سریال های ترکی"), QString(), QStringLiteral("?advancedsearch=on&advtype=series&advcountry=ترکیه")},
});

// --- title page, playback link, history ---
// Markers in download-link labels (dubbed, no subtitle in both yeh spellings, hard subtitle).
QV_TEXT(dubMarkerFull, "دوبله");
// This is dubMarkerFull without its last letter, so each label containing the full word contains
// this one too. A search for the short form covers both, and one for the full form misses labels
// with the clipped spelling.
QV_TEXT(dubMarkerShort, "دوبل");
// Spelled with the Persian yeh. A label typed on an Arabic keyboard holds another code point and
// would not be found by this marker.
QV_TEXT(noSubtitleMarker, "بدون زیرنویس");
// Differs from noSubtitleMarker in the second yeh alone, U+064A in place of U+06CC. The two look
// alike inside a word, so the escape is what makes the difference visible; retyping it as a plain
// letter would turn this into a copy of the other marker.
QV_TEXT(noSubtitleMarkerArabicYeh, "بدون زیرنو\u064Aس");
// Only the first half of the term, so it is found in labels written joined or with a blank before
// the second half.
QV_TEXT(hardSubtitleMarker, "هارد");
// More-information rows of a title.
QV_TEXT(infoRowPart, "قسمت");
QV_TEXT(infoRowSeason, "فصل");
QV_TEXT(infoRowAirDays, "روزهای پخش");
QV_TEXT(infoRowStatus, "وضعیت");
QV_TEXT(infoRowNetwork, "شبکه");
QV_TEXT(infoRowParentalGuide, "رده سنی");
QV_TEXT(infoRowReleaseYear, "سال انتشار");
QV_TEXT(infoRowLanguage, "زبان");
QV_TEXT(infoRowCriticsRate, "امتیاز منتقدین");
QV_TEXT(infoRowRottenTomatoes, "امتیاز راتن تومیتوز");
QV_TEXT(infoRowDubbing, "اطلاعات دوبله");
QV_TEXT(infoRowProducer, "تهیه\u200Cکننده");
QV_TEXT(infoRowComposer, "آهنگساز");
QV_TEXT(infoRowEditor, "تدوین");
QV_TEXT(infoRowAwards, "جوایز");
// Persian comma and one blank. It goes between items only: three names take two separators, and
// joining must add no further blanks.
QV_TEXT(infoListSeparator, "، ");
// An episode without a title of its own: this followed by its number.
QV_TEXT(episodeTitlePrefix, "قسمت ");
// Playback link: sources and subtitles.
QV_TEXT(sourceLabelNoQuality, "کیفیت");
// Starts with blank, bullet, blank because it is appended to a quality label. After
// sourceLabelNoQuality the result reads "quality • burned-in subtitles"; sourceLabelSoftSub is
// built the same way.
QV_TEXT(sourceLabelHardSub, " • زیرنویس چسبیده");
QV_TEXT(sourceLabelSoftSub, " • زیرنویس جدا");
QV_TEXT(subtitleLabelPersian, "فارسی");
// Playback link: refusals and failures.
QV_TEXT(playInvalidResponse, "پاسخ سرور پخش نامعتبر است.");
// An answer that could not be understood. playNoData speaks of information that was not received,
// and playNoStream of a title for which no link is registered, where trying again at once is
// unlikely to help.
QV_TEXT(playNoData, "اطلاعات پخش از سرور دریافت نشد.");
QV_TEXT(playNoStream, "لینک پخش برای این مورد ثبت نشده است.");
QV_TEXT(playLoginRequired, "برای پخش باید وارد حساب کاربری شوید.");
// Names the purchase as the remedy, while playLoginRequired asks for a sign-in. The order matters
// to the user: a subscription can only be recognised once the account is known.
QV_TEXT(playSubscriptionRequired, "برای پخش این محتوا، خرید اشتراک الزامی است.");
QV_TEXT(playForbidden, "سرور اجازهٔ پخش این محتوا را نداد.");
QV_TEXT(playNotFound, "محتوا یا قسمت درخواستی پیدا نشد.");
// Same words as failureTooManyRequests; likewise playTimeout and playNetwork repeat failureTimeout
// and failureConnection. They are independent constants, so a change of wording for playback
// leaves the general messages alone, and the reverse.
QV_TEXT(playTooManyRequests, "تعداد درخواست زیاد است؛ کمی بعد دوباره تلاش کنید.");
QV_TEXT(playServerDown, "سرور موقتاً پاسخگو نیست. کمی بعد تلاش کنید.");
QV_TEXT(playFailed, "لینک پخش دریافت نشد.");
QV_TEXT(playTimeout, "زمان پاسخ سرور به پایان رسید. دوباره تلاش کنید.");
QV_TEXT(playNetwork, "ارتباط با سرور برقرار نشد. اینترنت یا VPN را بررسی کنید.");
// Playback settings.
QV_TEXT(playsetSaveFailed, "ذخیرهٔ تنظیمات ناموفق بود");

// --- title page ---
QV_TEXT(detailLoading, "در حال دریافت اطلاعات...");
QV_TEXT(detailTimeout, "پاسخ سرور طول کشید. اتصال را بررسی کنید و دوباره تلاش کنید.");
QV_TEXT(detailLoadFailed, "خطا در دریافت اطلاعات");
QV_TEXT(detailRetry, "تلاش مجدد");
// compact layout
QV_TEXT(detailPlay, "پخش");
QV_TEXT(detailTrailer, "تریلر");
QV_TEXT(detailEpisodes, "قسمت\u200Cها");
// Describes the state, with its tick, while detailBookmark names the action. Swapping them would
// tell the user the opposite of what is stored.
QV_TEXT(detailBookmarked, "نشان\u200Cشده ✓");
QV_TEXT(detailBookmark, "نشان\u200Cکردن");
QV_TEXT(detailCast, "بازیگران");
QV_TEXT(detailRelated, "آثار مرتبط");
// Worded for a toggle, so it fits both a failed addition and a failed removal.
QV_TEXT(watchlistToggleFailed, "تغییر نشان\u200Cشده\u200Cها انجام نشد؛ دوباره تلاش کنید.");
// The labels of this group end in a colon without a blank; the gap before the value has to come
// from the layout or the caller.
QV_TEXT(metaDirector, "کارگردان:");
QV_TEXT(metaWriter, "نویسنده:");
QV_TEXT(metaLanguage, "زبان:");
QV_TEXT(metaRelease, "محصول:");
// wide layout: information block and actions
QV_TEXT(detailPlayFilm, "پخش فیلم");
QV_TEXT(detailPlayLatest, "پخش آخرین قسمت");
QV_TEXT(detailDownload, "دانلود");
QV_TEXT(detailPlayTrailer, "پخش تریلر");
QV_TEXT(detailShowEpisodes, "نمایش قسمت\u200Cها");
QV_TEXT(detailNoPlot, "خلاصه داستان این عنوان هنوز ثبت نشده است.");
QV_TEXT(detailLimitedNote, "جزئیات کامل این عنوان در پنل موجود نیست.");
QV_TEXT(detailStars, "ستارگان:");
QV_TEXT(detailCountry, "کشور:");
QV_TEXT(detailImdbPrefix, "IMDb  ");
// Two blanks and an opening bracket that follow the rating. The text after the vote count must
// supply the closing bracket, as heroVotesSuffix does.
QV_TEXT(detailImdbVotesOpen, "  (");
// The two leading blanks set the word apart from the count before it. detailDislikeSuffix has the
// same two, which keeps the pair evenly spaced.
QV_TEXT(detailLikeSuffix, "  پسندیدم");
QV_TEXT(detailDislikeSuffix, "  نپسندیدم");
QV_TEXT(detailNoCount, "—");
// Middle of a line built from two numbers: 85, this, 120, detailSatisfactionSuffix reads "85%
// satisfaction based on (120 user votes)". The bracket opened here is closed by the suffix. The
// percent sign is the ASCII one, unlike percentSign.
QV_TEXT(detailSatisfactionMiddle, "% رضایت براساس (");
QV_TEXT(detailSatisfactionSuffix, " رای کاربران)");
QV_TEXT(trailerQuality, "تریلر");
// Appended to the title's own name; the long dash and its blanks are included.
QV_TEXT(trailerTitleSuffix, " — تریلر");
QV_TEXT(trailerOpenFailed, "باز کردن تریلر ممکن نشد.");
QV_TEXT(voteRefused, "رأی ثبت نشد؛ اتصال یا وضعیت ورود را بررسی و دوباره تلاش کنید.");
QV_TEXT(voteFailed, "ثبت رأی ناموفق بود؛ لطفاً دوباره تلاش کنید.");
// wide layout: tabs
QV_TEXT(tabDownloads, "باکس دانلود");
QV_TEXT(tabRelated, "مطالب مرتبط");
QV_TEXT(tabMoreInfo, "اطلاعات بیشتر");
QV_TEXT(tabUserLists, "لیست های کاربران");
QV_TEXT(tabComments, "نظرات");
QV_TEXT(downloadsEmpty, "لینک دانلودی برای این عنوان ثبت نشده است.");
QV_TEXT(relatedEmpty, "مطلب مرتبطی یافت نشد");
QV_TEXT(userListsEmpty, "لیستی برای این عنوان ثبت نشده است");
QV_TEXT(moreInfoEmpty, "اطلاعات بیشتری برای این عنوان ثبت نشده است");
// Follows the rating without a blank: 7.5 becomes "7.5/10". The scale is fixed in the text, so a
// value on another scale must be converted first.
QV_TEXT(ratingOutOfTen, "/10");
// episodes page
QV_TEXT(seasonPrefix, "فصل ");
// With 24 episodes in 2 seasons the line is 24, this, 2, episodesSummarySuffix. The suffix also
// carries the full stop and the request to choose an episode.
QV_TEXT(episodesSummaryMiddle, " قسمت در ");
QV_TEXT(episodesSummarySuffix, " فصل. یک قسمت را برای پخش انتخاب کنید.");
QV_TEXT(episodesSeasons, "فصل\u200Cها");
QV_TEXT(episodesCountSuffix, " قسمت");
QV_TEXT(episodesReadySuffix, " قسمت آماده پخش");
QV_TEXT(episodeReadyBadge, "◉  آماده پخش");
QV_TEXT(episodeNotPlayed, "هنوز پخش نشده");
// Goes between the season and the episode number: seasonPrefix, 2, this, 5 reads "season 2 •
// episode 5".
QV_TEXT(episodeCardMiddle, " • قسمت ");
// downloads tab
QV_TEXT(subtitleHard, "هاردساب");
QV_TEXT(subtitleSoft, "سافت ساب");
// Same words as noSubtitleMarker, but this one is shown and the other is searched for. The display
// can be reworded freely; a change to the marker would alter which labels are recognised.
// versionDubbed and dubMarkerFull are related in the same way.
QV_TEXT(subtitleNone, "بدون زیرنویس");
QV_TEXT(downloadDirect, "دانلود با لینک مستقیم");
QV_TEXT(downloadVersion, "نسخه:");
QV_TEXT(downloadQuality, "کیفیت:");
QV_TEXT(downloadSize, "حجم:");
QV_TEXT(downloadEncoder, "انکود:");
QV_TEXT(downloadSubtitle, "نوع زیرنویس:");
QV_TEXT(downloadAverageSize, "میانگین حجم:");
QV_TEXT(downloadEpisodeCount, "تعداد قسمت:");
QV_TEXT(versionDubbed, "دوبله");
QV_TEXT(versionOriginal, "اصلی");
QV_TEXT(versionOwnEncode, "انکود اختصاصی");
QV_TEXT(downloadAll, "دانلود تمامی لینک\u200Cها");
QV_TEXT(copyAll, "کپی تمامی لینک\u200Cها");
QV_TEXT(downloadNoLink, "لینک دانلود از سرور دریافت نشد؛ وضعیت ورود و اشتراک را بررسی کنید.");
// The plural counterpart of downloadNoLink, for a request that covers several links. It gives no
// advice about sign-in or subscription.
QV_TEXT(downloadNoLinks, "لینک\u200Cهای دانلود از سرور دریافت نشدند.");
QV_TEXT(linksCopied, "لینک\u200Cها کپی شدند");
QV_TEXT(downloadNeedsSubscription, "برای دانلود، اشتراک فعال لازم است");
// Placed between a title and an episode number, which tells the entries of a group apart.
QV_TEXT(groupItemEpisode, " - قسمت ");
// more-information tab
QV_TEXT(infoRowCountry, "کشور");
QV_TEXT(infoRowGenre, "ژانر");
QV_TEXT(infoRowImdb, "امتیاز IMDb");
QV_TEXT(infoRowVotes, "تعداد رای");
QV_TEXT(infoRowStars, "ستارگان");
QV_TEXT(castHeading, "لیست بازیگران");
QV_TEXT(archiveKindDirector, "کارگردان");
QV_TEXT(archiveKindWriter, "نویسنده");
QV_TEXT(archiveKindOther, "عنوان");
// First part of a heading made of four: this, a kind such as archiveKindDirector,
// archiveTitleSeparator, then the name. The result reads "Archive director: name".
// artistArchiveTitlePrefix holds the first three parts ready-made for an actor.
QV_TEXT(archiveTitlePrefix, "آرشیو ");
QV_TEXT(archiveTitleSeparator, ": ");
// comments tab
QV_TEXT(sortNewest, "جدیدترین");
QV_TEXT(sortOldest, "قدیمی ترین");
QV_TEXT(sortHelpful, "مفیدترین");
QV_TEXT(commentHint, "دیدگاه خودتان را در این کادر بنویسید.");
QV_TEXT(commentSend, "ارسال دیدگاه");
QV_TEXT(commentsHeading, "دیدگاه ها");
QV_TEXT(commentsSortLabel, "مرتب سازی:");
QV_TEXT(commentsEmpty, "هنوز دیدگاهی ثبت نشده است.");
QV_TEXT(commentsMore, "بارگذاری بیشتر");
QV_TEXT(commentReply, "پاسخ");
QV_TEXT(commentsLoadFailed, "دریافت نظرات ناموفق بود");
QV_TEXT(commentNeedsLogin, "برای ارسال دیدگاه وارد حساب شوید");
QV_TEXT(commentSent, "دیدگاه ارسال شد");
// The trailing blank separates it from the name of the person being answered.
QV_TEXT(commentReplyTo, "پاسخ به ");
QV_TEXT(commentRateFailed, "ثبت رأی انجام نشد؛ دوباره تلاش کنید.");
// users' lists tab
QV_TEXT(userListLoadFailed, "اطلاعات این لیست دریافت نشد؛ دوباره تلاش کنید.");

// --- account data, subscription, tickets ---
QV_TEXT(profileSaveFailed, "ذخیرهٔ اطلاعات ناموفق بود");
// Shorter and less specific than profileSaveFailed, although both concern saving; the two names
// stay separate so that each case can be reworded alone.
QV_TEXT(profileSaveRefused, "خطا در ذخیره");
QV_TEXT(userListCreateFailed, "ساخت لیست ناموفق بود");
QV_TEXT(ticketNeedsLogin, "نیاز به ورود دارید");
QV_TEXT(ticketSendFailed, "خطا در ارسال تیکت");
QV_TEXT(ticketCategoryOther, "سایر");
QV_TEXT(planCurrencyDefault, "تومان");
QV_TEXT(subscriptionNeedsLogin, "برای خرید اشتراک، دوباره وارد حساب کاربری شوید.");
// A lost answer does not show that no order was made, so the text sends the user to the purchase
// history before another try. Replacing it with an ordinary "try again" could lead to a second
// order. purchaseUnknownState gives the same warning on the purchase screen.
QV_TEXT(subscriptionNoAnswer, "پاسخ سرور دریافت نشد و وضعیت سفارش مشخص نیست. قبل از تلاش دوباره، سوابق خرید را بررسی کنید.");
// This is the one failure of the group that can be resolved on the spot, by choosing another
// payment method.
QV_TEXT(subscriptionGatewayUnavailable, "این درگاه در دسترس نیست. روش پرداخت دیگری را انتخاب کنید.");
// Purchase screen.
QV_TEXT(purchaseTitle, "خرید اشتراک");
QV_TEXT(purchaseNoPlans, "پلنی برای نمایش وجود ندارد");
// Attached to the number of days: 30 gives "30-day".
QV_TEXT(purchaseDaysSuffix, " روزه");
QV_TEXT(purchaseFeatureJoin, " · ");
QV_TEXT(purchaseConfirmPrefix, "خرید ");
// Ends in a colon and a blank for the chosen gateway to follow; purchaseGatewayLabel is the same
// phrase bare, for use as a caption.
QV_TEXT(purchaseGatewayPrefix, "روش پرداخت: ");
QV_TEXT(purchaseGatewayLabel, "روش پرداخت");
QV_TEXT(purchaseDiscountLabel, "کد تخفیف (اختیاری)");
QV_TEXT(purchaseCancel, "انصراف");
QV_TEXT(purchaseCheckCode, "بررسی کد");
QV_TEXT(purchaseContinue, "ادامه پرداخت");
// Covers both a rejected code and a check that did not work, so it does not claim to know which of
// them happened.
QV_TEXT(purchaseCodeRefused, "کد تخفیف معتبر نیست یا بررسی آن ناموفق بود");
QV_TEXT(purchaseCodeAccepted, "کد تخفیف تأیید شد");
// Here the server did answer, but without a payment link. An order may exist all the same, hence
// the pointer to the purchase history.
QV_TEXT(purchaseNoLink, "سرور لینک پرداخت نفرستاد. سوابق خرید را بررسی کنید.");
QV_TEXT(purchaseUnknownState, "وضعیت سفارش مشخص نیست. قبل از تلاش دوباره، سوابق خرید را بررسی کنید.");
QV_TEXT(purchaseActive, "پرداخت تأیید شد و اشتراک شما فعال شد.");
QV_TEXT(purchaseCancelled, "پرداخت لغو شد.");
// Not the same as purchaseCancelled: the payment was not verified, which need not mean that anyone
// called it off.
QV_TEXT(purchaseNotConfirmed, "پرداخت تأیید نشد.");
QV_TEXT(purchaseOpenFailed, "لینک باز نشد. کد را با موبایل اسکن کنید.");
QV_TEXT(purchaseBaleTitle, "اتصال حساب بله");
QV_TEXT(purchasePayTitle, "پرداخت اشتراک");
QV_TEXT(purchaseBaleHint, "ابتدا حسابتان را در بله متصل کنید، بعد برای خرید برگردید.");
QV_TEXT(purchaseManualHint, "وضعیت سفارش پس از تأیید پرداخت به‌روز می‌شود.");
QV_TEXT(purchasePayHint, "درگاه را باز کنید یا کد را با موبایل اسکن کنید.");
QV_TEXT(purchaseOpenBale, "باز کردن بله");
QV_TEXT(purchaseOpenLink, "باز کردن لینک پرداخت");
QV_TEXT(purchaseBack, "بازگشت");
QV_TEXT(requestStatusPublished, "منتشر شد");
QV_TEXT(requestStatusRejected, "رد شد");
QV_TEXT(requestStatusPending, "در انتظار بررسی");
QV_TEXT(contentRequestNeedsLogin, "برای ثبت درخواست ابتدا وارد حساب شوید.");
QV_TEXT(contentRequestFailed, "ثبت درخواست ناموفق بود.");
// The search itself failed. imdbNoResult is for a search that worked and found nothing, where
// repeating the same words would not help.
QV_TEXT(imdbSearchFailed, "جست\u200Cوجو در IMDb انجام نشد.");

// --- account data pages ---
QV_TEXT(accountLoadFailed, "اطلاعات دریافت نشد. دوباره تلاش کنید.");
QV_TEXT(accountRetry, "تلاش دوباره");
QV_TEXT(accountNoRows, "موردی وجود ندارد");
QV_TEXT(accountAddNew, "افزودن جدید");
// profile and password
QV_TEXT(profileDisplayName, "نام نمایشی");
QV_TEXT(profileEmail, "ایمیل");
QV_TEXT(profileMobile, "موبایل");
QV_TEXT(profileSave, "ذخیرهٔ اطلاعات");
QV_TEXT(profilePasswordHeading, "تغییر رمز عبور");
QV_TEXT(profileNewPassword, "رمز عبور جدید");
QV_TEXT(profileRepeatPassword, "تکرار رمز عبور جدید");
QV_TEXT(profileChangePassword, "تغییر رمز");
QV_TEXT(profileSaved, "اطلاعات ذخیره شد");
// Carries the same minimum of eight as resetPasswordShort, with the word "new" added.
QV_TEXT(passwordTooShort, "رمز جدید باید حداقل ۸ نویسه باشد");
QV_TEXT(passwordMismatch, "تکرار رمز عبور یکسان نیست");
QV_TEXT(passwordChanged, "رمز عبور تغییر کرد");
QV_TEXT(passwordChangeFailed, "تغییر رمز انجام نشد؛ دوباره تلاش کنید");
// user lists
QV_TEXT(listTypeMovies, "فیلم");
QV_TEXT(listTypeSeries, "سریال");
QV_TEXT(listsCreateNew, "ساخت لیست جدید");
QV_TEXT(listsShowArchived, "بایگانی لیست\u200Cها");
QV_TEXT(listsShowActive, "لیست\u200Cهای فعال");
QV_TEXT(listsHeadingActive, "لیست\u200Cهای شما");
QV_TEXT(listsHeadingArchived, "لیست\u200Cهای بایگانی\u200Cشده");
// Follows the number of lists and brings its own blank: 3 gives "3 lists". Persian keeps the noun
// singular after a number, so one text serves all counts.
QV_TEXT(listsCountSuffix, " لیست");
// Concerns an account that has no list at all in the active view; listsEmptyArchived is its
// counterpart for the archived view. The view switch must change heading and empty text together.
QV_TEXT(listsEmptyActive, "هنوز لیستی برای این حساب ساخته نشده است.");
QV_TEXT(listsEmptyArchived, "لیست بایگانی\u200Cشده\u200Cای وجود ندارد.");
QV_TEXT(listsNoSelection, "با ساخت اولین لیست، بخش مدیریت آیتم\u200Cها همین\u200Cجا فعال می\u200Cشود.");
QV_TEXT(listEdit, "ویرایش");
QV_TEXT(listArchive, "بایگانی");
QV_TEXT(listRestore, "بازگرداندن");
QV_TEXT(listDelete, "حذف لیست");
QV_TEXT(listAddWork, "افزودن اثر");
QV_TEXT(listRemoveWorkTip, "حذف از لیست");
QV_TEXT(listNoWorks, "هنوز اثری به این لیست اضافه نشده است.");
QV_TEXT(listTitleHint, "عنوان لیست");
QV_TEXT(listDescriptionHint, "توضیح لیست");
QV_TEXT(listTypeLabel, "نوع لیست");
QV_TEXT(listCreate, "ساخت لیست");
QV_TEXT(dialogCancel, "انصراف");
QV_TEXT(listEditTitle, "ویرایش لیست");
QV_TEXT(listSave, "ذخیره");
QV_TEXT(listDeleteTitle, "حذف دائمی لیست");
// Opens the quotation mark before the list's title; listDeleteQuestionAfter closes it and mentions
// that the items go too. The title is inserted as it is, without quotation marks of its own.
QV_TEXT(listDeleteQuestionBefore, "لیست «");
QV_TEXT(listDeleteQuestionAfter, "» و آیتم\u200Cهای آن حذف شود؟");
QV_TEXT(listAddWorkTitle, "افزودن اثر به لیست");
QV_TEXT(listWorkIdHint, "شناسه اثر");
QV_TEXT(listAddWorkConfirm, "افزودن");
QV_TEXT(listRemoveWorkTitle, "حذف اثر از لیست");
QV_TEXT(listRemoveWorkQuestion, "این اثر از لیست حذف شود؟");
QV_TEXT(listRemoveWorkConfirm, "حذف اثر");
QV_TEXT(listCreated, "لیست ساخته شد");
QV_TEXT(listTitleMissing, "عنوان لیست را وارد کنید");
QV_TEXT(listEdited, "لیست ویرایش شد");
QV_TEXT(listEditFailed, "ویرایش لیست ناموفق بود");
QV_TEXT(listArchived, "لیست بایگانی شد");
QV_TEXT(listRestored, "لیست بازگردانده شد");
// Speaks of changing the archive state, so it holds for archiving and for restoring. Success has
// two texts, listArchived and listRestored.
QV_TEXT(listArchiveFailed, "تغییر وضعیت بایگانی ناموفق بود");
QV_TEXT(listDeleted, "لیست حذف شد");
QV_TEXT(listDeleteFailed, "حذف لیست ناموفق بود");
QV_TEXT(listAddWorkFailed, "افزودن اثر ناموفق بود");
QV_TEXT(listRemoveWorkFailed, "حذف اثر از لیست ناموفق بود");
QV_TEXT(listDetailFailed, "جزئیات لیست دریافت نشد");
// playback settings: the note under the heading, then the six groups with their options
QV_TEXT(playsetNote, "هر تغییر به\u200Cصورت خودکار ذخیره می\u200Cشود.");
QV_TEXT(playsetQuality, "کیفیت پخش پیش\u200Cفرض");
QV_TEXT(playsetSize, "اندازه زیرنویس");
QV_TEXT(playsetColor, "رنگ زیرنویس");
QV_TEXT(playsetBackground, "رنگ زمینه زیرنویس");
QV_TEXT(playsetSpacing, "فاصله زیرنویس از پایین تصویر");
QV_TEXT(playsetType, "نوع نمایش زیرنویس");
QV_TEXT(playsetSizeSmall, "کوچک");
// Has no group in its name, unlike the size texts around it. The word fits between small and large
// and equally between playsetLow and playsetHigh, so a rewording has to read well in both places.
QV_TEXT(playsetMedium, "متوسط");
QV_TEXT(playsetSizeLarge, "بزرگ");
QV_TEXT(playsetSizeHuge, "خیلی بزرگ");
QV_TEXT(playsetWhite, "سفید");
QV_TEXT(playsetYellow, "زرد");
QV_TEXT(playsetCyan, "نیلی");
QV_TEXT(playsetGreen, "سبز");
QV_TEXT(playsetNoBackground, "بی\u200Cرنگ");
QV_TEXT(playsetDimBackground, "تیره کمرنگ");
QV_TEXT(playsetBlack, "مشکی");
QV_TEXT(playsetDefault, "پیش\u200Cفرض");
QV_TEXT(playsetLow, "کم");
QV_TEXT(playsetHigh, "زیاد");
QV_TEXT(playsetPlain, "ساده");
QV_TEXT(playsetOutline, "دورخط");
QV_TEXT(playsetShadow, "سایه");
QV_TEXT(playsetRaised, "برجسته");
QV_TEXT(playsetDepressed, "فرورفته");
// Tick and blank, put in front of the option's text. A selected option is marked in its label as
// well, not by colour alone.
QV_TEXT(playsetSelectedMark, "✓ ");
// payments and content requests
QV_TEXT(paymentAmountSuffix, " تومان");
// Two blanks on each side, where the other bullet separators have one. Using one for the other
// would change the spacing of the row.
QV_TEXT(rowBullet, "  •  ");
QV_TEXT(requestDialogTitle, "درخواست جدید");
QV_TEXT(requestTitleLabel, "عنوان");
QV_TEXT(requestSearchImdb, "جست\u200Cوجو در IMDb");
// Ends in the single ellipsis character, while texts such as qrFetching end in three dots. The
// difference is part of the wording, so a search or a test must use the constant and not a retyped
// copy.
QV_TEXT(requestSearchingImdb, "در حال جست\u200Cوجو…");
QV_TEXT(requestChosenPrefix, "انتخاب شد: ");
QV_TEXT(requestNoteLabel, "توضیحات");
QV_TEXT(requestSend, "ارسال");
QV_TEXT(imdbNoResult, "نتیجه\u200Cای در IMDb پیدا نشد.");
// The name speaks of a short title, but the sentence simply asks for one; it therefore also fits
// an empty field.
QV_TEXT(requestTitleTooShort, "عنوان درخواست را وارد کنید.");
QV_TEXT(requestFiled, "درخواست شما ثبت شد و در صف بررسی قرار گرفت.");
QV_TEXT(requestSendFailed, "ارسال ناموفق بود. دوباره تلاش کنید.");
// support tickets
QV_TEXT(ticketStatusOpen, "باز");
QV_TEXT(ticketStatusClosed, "بسته");
QV_TEXT(ticketCategoryTechnical, "پشتیبانی فنی");
QV_TEXT(ticketCategoryBilling, "مالی");
QV_TEXT(ticketsHeading, "تیکت\u200Cهای شما");
QV_TEXT(ticketsCountSuffix, " تیکت");
QV_TEXT(ticketsEmpty, "هنوز تیکتی ثبت نشده است.");
QV_TEXT(ticketsNoSelection, "یک تیکت را انتخاب کنید تا مکالمهٔ آن نمایش داده شود.");
// The hash sign is the last character, so the number follows without a gap. ticketIdSeparator
// works the same way after another piece of text.
QV_TEXT(ticketNumberPrefix, "شماره #");
QV_TEXT(ticketIdSeparator, "  |  #");
QV_TEXT(ticketClosedNote, "این تیکت بسته شده و امکان پاسخگویی ندارد.");
QV_TEXT(ticketReplySend, "ارسال پاسخ");
QV_TEXT(ticketReplyHint, "پاسخ شما");
QV_TEXT(ticketNew, "ثبت تیکت جدید");
QV_TEXT(ticketSubjectHint, "عنوان تیکت");
QV_TEXT(ticketDepartment, "دپارتمان");
QV_TEXT(ticketMessageHint, "متن پیام");
QV_TEXT(ticketSubmit, "ارسال تیکت");
QV_TEXT(ticketDetailFailed, "جزئیات تیکت دریافت نشد.");
QV_TEXT(ticketReplyFailed, "پاسخ ارسال نشد؛ دوباره تلاش کنید.");
QV_TEXT(ticketCreated, "تیکت ثبت شد.");
QV_TEXT(ticketFieldsMissing, "عنوان و متن پیام را وارد کنید.");

// dashboard, subscription gauge and badge
QV_TEXT(dashboardDefaultName, "کاربر نورولو");
// The Arabic question mark, mirrored against the Latin one, to stand where a letter of the name
// would be when there is none.
QV_TEXT(dashboardNoInitial, "؟");
QV_TEXT(dashboardTabOverview, "نمای کلی");
QV_TEXT(dashboardTabSupport, "تیکت\u200Cها");
QV_TEXT(dashboardTabTransactions, "سوابق پرداخت");
QV_TEXT(dashboardTabLists, "لیست\u200Cها");
QV_TEXT(dashboardTabRequests, "درخواست\u200Cها");
QV_TEXT(dashboardTabEdit, "ویرایش اطلاعات");
// The grid's labels keep a plain blank where the tab buttons have a non-joiner.
QV_TEXT(dashboardMenuPurchase, "خرید اشتراک");
QV_TEXT(dashboardMenuTransactions, "سوابق خرید");
QV_TEXT(dashboardMenuSupport, "تیکت ها");
QV_TEXT(dashboardMenuHistory, "سابقه تماشا");
QV_TEXT(dashboardMenuLists, "لیست ها");
QV_TEXT(dashboardMenuRequests, "درخواست ها");
QV_TEXT(dashboardMenuEdit, "ویرایش اطلاعات");
QV_TEXT(dashboardMenuPlayset, "تنظیمات پخش آنلاین");
QV_TEXT(dashboardMenuBookmarks, "نشان\u200Cشده");
// The date or dashboardUnlimited can follow; the blank after the colon is already there.
QV_TEXT(dashboardExpiryPrefix, "تاریخ انقضا: ");
QV_TEXT(dashboardUnlimited, "نامحدود");
QV_TEXT(dashboardSeeAll, "مشاهده همه");
QV_TEXT(dashboardTicketsLoading, "در حال دریافت تیکت\u200Cها...");
QV_TEXT(dashboardTicketsEmpty, "هنوز تیکتی برای نمایش وجود ندارد.");
// A complete sentence once a number precedes it. For zero, dashboardTicketsEmpty reads better than
// "0 tickets", and while the count is unknown dashboardTicketsLoading avoids claiming either.
QV_TEXT(dashboardTicketsCountSuffix, " تیکت ثبت شده است.");
QV_TEXT(dashboardBotTitle, "ربات تلگرام کوروانتا");
QV_TEXT(dashboardInstagramTitle, "نورولو در اینستاگرام");
QV_TEXT(dashboardTelegramTitle, "کوروانتا در تلگرام");
QV_TEXT(dashboardLinkFailed, "باز کردن لینک ممکن نشد.");
QV_TEXT(subscriptionActiveBadge, "اشتراک شما فعال است");
QV_TEXT(subscriptionInactiveBadge, "اشتراک شما غیرفعال است");

// --- shell, home and UI kit ---
// home page, rows and grids
QV_TEXT(gridLoadFailed, "خطا در دریافت اطلاعات");
QV_TEXT(gridEmpty, "موردی یافت نشد");
QV_TEXT(homeLoadFailed, "صفحهٔ اصلی بارگیری نشد.");
QV_TEXT(homeRetry, "تلاش مجدد");
QV_TEXT(rowPrevious, "قبلی");
QV_TEXT(rowNext, "بعدی");
QV_TEXT(rowSeeAll, "مشاهده کل");
// Closes a bracket that has to be opened before the vote count.
QV_TEXT(heroVotesSuffix, " رای)");
QV_TEXT(heroGenreJoin, "، ");
// shell window, rail, header, dialogs and update prompt
QV_TEXT(exitQuestion, "برای خروج از اپلیکیشن کوروانتا اطمینان دارید؟");
QV_TEXT(dialogYes, "بله");
QV_TEXT(dialogNo, "خیر");
QV_TEXT(railHome, "صفحه اصلی");
QV_TEXT(railArchive, "آرشیو");
QV_TEXT(railArtists, "هنرمندان");
QV_TEXT(railHistory, "سابقه پخش");
QV_TEXT(railLists, "لیست ها");
QV_TEXT(railDownloads, "دانلودها");
QV_TEXT(headerCategories, "دسته بندی ها");
QV_TEXT(headerPurchase, "خرید اشتراک");
QV_TEXT(railDashboard, "داشبورد");
QV_TEXT(railDashboardSubtitle, "حساب کاربری");
QV_TEXT(railSignInCard, "ورود به حساب");
QV_TEXT(railSignInCardSubtitle, "ورود یا عضویت");
QV_TEXT(railSignInOrJoin, "ورود / عضویت");
QV_TEXT(railEasyLogin, "ورود آسان");
QV_TEXT(playsetTitle, "تنظیمات پخش");
QV_TEXT(railVersionPrefix, "نسخه ");
QV_TEXT(updateTitleMandatory, "به\u200Cروزرسانی لازم است");
QV_TEXT(updateTitleOptional, "نسخهٔ جدید آماده است");
// The prompt reads: this, the version, updateLineAfter, then updateSizeBefore, 45,
// updateSizeAfter, giving "new version … is ready to install (45 megabytes)". The size has its own
// pair of brackets so that the whole part can be left out when no size is known.
QV_TEXT(updateLineBefore, "نسخه جدید ");
QV_TEXT(updateLineAfter, " آماده نصب است");
QV_TEXT(updateSizeBefore, " (");
QV_TEXT(updateSizeAfter, " مگابایت)");
// The Arabic percent sign, U+066A, not the ASCII one. Code that looks for "%" in a finished text
// will not find it.
QV_TEXT(percentSign, "٪");
QV_TEXT(updateInstall, "دریافت به\u200Cروزرسانی");
QV_TEXT(updateLater, "بعدا");
QV_TEXT(updateInstallFailed, "دریافت یا بازکردن نصب\u200Cکننده ناموفق بود");
// States a limit of the platform rather than a failed attempt, which is what updateInstallFailed
// reports.
QV_TEXT(updateNotInstallable, "نصب خودکار به\u200Cروزرسانی فقط در ویندوز ممکن است");

// --- search ---
QV_TEXT(retryAgain, "تلاش دوباره");
QV_TEXT(searchDialogTitle, "جستجوی زنده");
QV_TEXT(searchDialogHint, "نام فیلم، سریال، بازیگر...");
QV_TEXT(searchClear, "پاک کردن جست\u200Cوجو");
QV_TEXT(searchFailed, "جست\u200Cوجو انجام نشد. اتصال اینترنت را بررسی کنید.");
QV_TEXT(searchNoResults, "نتیجه\u200Cای یافت نشد.");
// The minimum of two characters is written out in Persian digits. The check that shows it must use
// the same number.
QV_TEXT(searchMinLength, "حداقل ۲ کاراکتر وارد کنید.");
QV_TEXT(searchKeyboardPlaceholder, "جستجو...");
QV_TEXT(searchToEnglish, "EN");
QV_TEXT(searchToPersian, "فا");
QV_TEXT(searchSpace, "فاصله");
QV_TEXT(searchSearching, "در حال جستجو...");
QV_TEXT(searchResults, "نتایج");

// --- archive ---
QV_TEXT(archiveLoadFailed, "ارتباط با سرور برقرار نشد. دوباره تلاش کنید.");
// One message for both ranges, so it does not tell the user whether the years or the ratings are
// at fault.
QV_TEXT(archiveRangesInvalid, "بازهٔ سال یا امتیاز معتبر نیست");
QV_TEXT(archiveBack, "برگشت");
QV_TEXT(archiveTypeCategories, "نوع: دسته بندی ها");
QV_TEXT(archiveAll, "همه");
// With colon and blank, for the current order to follow; archiveSortTooltip is the bare word.
QV_TEXT(archiveSortPrefix, "مرتب\u200Cسازی: ");
QV_TEXT(archiveSortTooltip, "مرتب\u200Cسازی");
QV_TEXT(archiveSortNew, "جدیدترین");
QV_TEXT(archiveSortModified, "تازه\u200Cترین تغییرات");
QV_TEXT(archiveSortRelease, "سال انتشار");
QV_TEXT(archiveSortImdbRate, "امتیاز IMDb");
QV_TEXT(archiveImdbTooltip, "امتیاز IMDb");
QV_TEXT(archiveSortImdbVotes, "تعداد رأی IMDb");
QV_TEXT(archiveSortSiteRate, "امتیاز کوروانتا");
QV_TEXT(archiveImdbPrefix, "امتیاز IMDb: ");
QV_TEXT(archiveImdbAll, "همه امتیازها");
// Appended to a rating, with the blank included: 6 gives "6 and above". archiveImdb7, archiveImdb8
// and archiveImdb9 are finished texts with Persian digits, so a composed value looks like them
// only if its number is also written in Persian digits.
QV_TEXT(archiveImdbAtLeast, " به بالا");
QV_TEXT(archiveImdb7, "۷ به بالا");
QV_TEXT(archiveImdb8, "۸ به بالا");
QV_TEXT(archiveImdb9, "۹ به بالا");
QV_TEXT(archiveAdvanced, "فیلتر پیشرفته");
QV_TEXT(archiveClearAll, "حذف همه فیلترها");
QV_TEXT(archiveMovieGenre, "ژانر فیلم");
QV_TEXT(archiveCountry, "کشور");
QV_TEXT(archiveYearRange, "بازهٔ سال انتشار");
QV_TEXT(archiveFromYear, "از سال");
QV_TEXT(archiveToYear, "تا سال");
QV_TEXT(archiveImdbRange, "بازهٔ امتیاز IMDb");
QV_TEXT(archiveFromImdb, "از امتیاز");
QV_TEXT(archiveToImdb, "تا امتیاز");
QV_TEXT(archiveApply, "اعمال فیلتر");
QV_TEXT(archiveLoading, "در حال بارگذاری آرشیو...");
// For further pages while results are already on screen; archiveLoading is for the first load, and
// archiveEnd marks that no more will follow.
QV_TEXT(archiveLoadingMore, "در حال بارگذاری موارد بیشتر...");
QV_TEXT(archiveEnd, "همهٔ نتایج نمایش داده شد.");
// Equal to the title in the sixth row of archiveCategoryRows. A comparison between the two holds
// only while both keep this spelling, plain blank included.
QV_TEXT(archiveCategorySuggested, "پیشنهادی ها");
QV_TEXT(menuTabCategories, "دسته بندی");
QV_TEXT(menuTabMovies, "آرشیو فیلم ها");
QV_TEXT(menuTabSeries, "آرشیو سریال ها");
QV_TEXT(menuTabCountries, "کشورها");
QV_TEXT(menuTabLanguages, "زبان ها");
QV_TEXT(menuLoadFailed, "دسته\u200Cبندی\u200Cها بارگذاری نشد");
QV_TEXT(menuEmpty, "موردی یافت نشد");
QV_TEXT(menuBoxOffice, "باکس آفیس");
QV_TEXT(menuTopMovies, "۲۵۰ فیلم برتر");
QV_TEXT(menuTopSeries, "۲۵۰ سریال برتر");
QV_TEXT(menuFaq, "سوالات متداول");

// --- top charts and FAQ ---
QV_TEXT(chartSubtitleBoxOffice, "پرفروش ترین آثار این هفته در گیشه جهانی");
QV_TEXT(chartSubtitleSeries, "لیست برترین سریال های جهان از نگاه کاربران");
QV_TEXT(chartSubtitleMovies, "لیست برترین فیلم های جهان از نگاه کاربران");
QV_TEXT(chartEmpty, "فعلاً موردی برای نمایش وجود ندارد.");
QV_TEXT(chartMore, "نمایش بیشتر");
QV_TEXT(chartRefused, "دریافت فهرست ممکن نشد.");
QV_TEXT(faqEmpty, "سوالی برای نمایش وجود ندارد");

// --- artists ---
QV_TEXT(artistsSearchHint, "جستجوی هنرمند");
// Although the name says "any", the text is the filter's caption, "type". It reads correctly in
// the closed field when nothing is chosen. artistsGenderAny follows the same pattern.
QV_TEXT(artistsCareerAny, "نوع");
QV_TEXT(artistsCareerActor, "بازیگر");
QV_TEXT(artistsCareerDirector, "کارگردان");
QV_TEXT(artistsCareerWriter, "نویسنده");
QV_TEXT(artistsGenderAny, "جنسیت");
QV_TEXT(artistsGenderMale, "مرد");
QV_TEXT(artistsGenderFemale, "زن");
QV_TEXT(artistsCareerSheet, "نوع هنرمند");
QV_TEXT(artistsGenderSheet, "جنسیت هنرمند");
QV_TEXT(artistsRefused, "دریافت هنرمندان ناموفق بود.");
QV_TEXT(artistsLoadingMore, "در حال بارگیری بیشتر...");
QV_TEXT(artistsShowMore, "نمایش هنرمندان بیشتر");
QV_TEXT(artistsLoading, "در حال بارگذاری هنرمندان…");
QV_TEXT(artistLoading, "در حال بارگذاری اطلاعات هنرمند…");
QV_TEXT(artistNotReceived, "اطلاعات هنرمند دریافت نشد");
QV_TEXT(artistShowArchive, "نمایش آرشیو آثار");
QV_TEXT(artistCareers, "حرفه");
QV_TEXT(artistBirth, "تاریخ تولد");
QV_TEXT(artistBirthPlace, "محل تولد");
QV_TEXT(artistAge, "سن");
QV_TEXT(artistDeath, "تاریخ درگذشت");
QV_TEXT(artistGender, "جنسیت");
QV_TEXT(artistFactSeparator, ": ");
QV_TEXT(artistCareerJoiner, "، ");
QV_TEXT(artistBiography, "زندگینامه");
QV_TEXT(artistWorks, "آثار هنرمند");
QV_TEXT(artistArchiveLink, "نمایش آرشیو");
QV_TEXT(artistWorksLoading, "در حال بارگذاری آثار…");
// Failure and retry in one text, like accountLoadRetry, so the same element can report the problem
// and take the click.
QV_TEXT(artistWorksFailed, "بارگذاری آثار ناموفق بود. تلاش دوباره");
QV_TEXT(artistWorksMore, "نمایش آثار بیشتر");
QV_TEXT(artistNoWorks, "هنوز فیلم یا سریالی از این هنرمند در کوروانتا ثبت نشده است.");
// A complete beginning for an actor's archive heading, including the blank before the name.
QV_TEXT(artistArchiveTitlePrefix, "آرشیو بازیگر: ");

// --- watch history and watchlist ---
QV_TEXT(historyTitle, "سابقه تماشا");
QV_TEXT(historyLoading, "در حال دریافت ادامه تماشا...");
QV_TEXT(historyEmpty, "هنوز چیزی تماشا نکرده\u200Cاید");
QV_TEXT(historyContinue, "ادامه تماشا");
QV_TEXT(historySeasonPrefix, "فصل ");
// Follows the season number: historySeasonPrefix, 2, this, 5 gives "season 2 · episode 5".
// historyWideEpisodeJoin is the same joint with a heavier bullet.
QV_TEXT(historyEpisodeJoin, " · قسمت ");
QV_TEXT(historyWideEpisodeJoin, " • قسمت ");
QV_TEXT(historyRemoveTitle, "حذف از ادامه تماشا");
QV_TEXT(historyDialogRemove, "حذف از سابقه پخش");
// Opens the question about removal. For an episode the pieces are this, the title,
// historyEpisodeQuestionSeason, 2, historyEpisodeQuestionEpisode, 5, historyEpisodeQuestionEnd.
// For a film they are this, the title and historyFilmQuestionEnd. The closing quotation mark
// belongs to the piece right after the title, so it must not be added again.
QV_TEXT(historyQuoteOpen, "«");
QV_TEXT(historyEpisodeQuestionSeason, "» — فصل ");
QV_TEXT(historyEpisodeQuestionEpisode, " قسمت ");
QV_TEXT(historyEpisodeQuestionEnd, " از ادامه تماشا حذف شود؟");
QV_TEXT(historyFilmQuestionEnd, "» از ادامه تماشا حذف شود؟");
// Removes more than historyRemoveEpisode: every episode of the series, not the one in question.
// The wording has to keep that difference plain, as the two can be offered for the same entry.
QV_TEXT(historyRemoveAllEpisodes, "حذف همهٔ قسمت\u200Cهای این سریال");
QV_TEXT(historyRemoveEpisode, "حذف این قسمت");
QV_TEXT(historyRemove, "حذف");
QV_TEXT(historyRemoved, "از ادامه تماشا حذف شد.");
QV_TEXT(historyRemoveFailed, "حذف انجام نشد؛ اتصال اینترنت را بررسی کنید.");
QV_TEXT(watchlistTitle, "نشان شده");
QV_TEXT(watchlistEmpty, "لیست شما خالی است");

// --- player ---
QV_TEXT(captionPresetReadable, "خوانا");
QV_TEXT(captionPresetCinema, "سینمایی");
QV_TEXT(captionPresetContrast, "کنتراست بالا");
QV_TEXT(captionPresetMinimal, "مینیمال");
QV_TEXT(captionPresetAccount, "تنظیمات حساب");
QV_TEXT(captionPresetCustom, "سفارشی");
QV_TEXT(captionFontIranSans, "ایران\u200Cسنس");
QV_TEXT(captionFontIranYekan, "ایران\u200Cیکان");
QV_TEXT(captionEdgeOutline, "دورخط");
QV_TEXT(captionEdgeShadow, "سایه");
QV_TEXT(captionEdgeBoth, "دورخط و سایه");
QV_TEXT(captionEdgeNone, "بدون حاشیه");
QV_TEXT(languageNamePersian, "فارسی");
QV_TEXT(languageNameEnglish, "انگلیسی");
QV_TEXT(languageNameArabic, "عربی");
QV_TEXT(languageNameFrench, "فرانسوی");
QV_TEXT(languageNameGerman, "آلمانی");
QV_TEXT(languageNameRussian, "روسی");
QV_TEXT(languageNameTurkish, "ترکی");
QV_TEXT(languageNameJapanese, "ژاپنی");
QV_TEXT(languageNameKorean, "کره\u200Cای");
QV_TEXT(languageNameChinese, "چینی");
// Promises that the previous playback goes on, so it is true only while the old stream is still
// running. If nothing plays any more, playerLoadFailed is the fitting text.
QV_TEXT(playerSwitchFailed, "این نسخه آمادهٔ پخش نشد؛ پخش قبلی ادامه دارد.");
QV_TEXT(playerMissingUrl, "لینک پخش موجود نیست.");
QV_TEXT(playerLoadFailed, "خطا در بارگذاری ویدئو");
// A status such as 403 follows the bracket, and playerAccessDeniedSuffix closes it and adds the
// advice. Keeping the number outside the text lets one message serve several statuses.
QV_TEXT(playerAccessDeniedPrefix, "سرور پخش دسترسی به این لینک را نداد (");
QV_TEXT(playerAccessDeniedSuffix, "). وضعیت ورود و اشتراک را بررسی کنید.");
// The status is written into the text because the sentence fits that one alone;
// playerTooManyRequests does the same with 429.
QV_TEXT(playerFileNotFound, "فایل ویدئو روی سرور پخش پیدا نشد (404).");
QV_TEXT(playerTooManyRequests, "تعداد درخواست به سرور پخش زیاد است (429)؛ کمی بعد تلاش کنید.");
// What follows the status must close the bracket. playerAccessDeniedSuffix is no substitute, since
// it goes on to advise about sign-in and subscription.
QV_TEXT(playerServerDownPrefix, "سرور پخش موقتاً پاسخگو نیست (");
QV_TEXT(playerTimeout, "زمان اتصال به سرور پخش تمام شد. اینترنت یا VPN را بررسی کنید.");
QV_TEXT(playerUnreachable, "دسترسی به سرور پخش ممکن نیست. اینترنت یا VPN را بررسی کنید.");
// The file was reached but its format was not recognised, so unlike its neighbours this text does
// not send the user to check the network.
QV_TEXT(playerUnknownFormat, "فرمت فایل پخش شناخته نشد.");
QV_TEXT(playerNoAnswer, "پاسخی از سرور پخش دریافت نشد. اتصال اینترنت را بررسی کنید.");
// playback gate
QV_TEXT(gateProgress, "در حال دریافت لینک پخش...");
QV_TEXT(gateNoStream, "لینک پخش برای این عنوان در دسترس نیست.");
QV_TEXT(playStartFailed, "خطا در شروع پخش؛ لطفاً دوباره تلاش کنید.");
QV_TEXT(gateSignInNotConfirmed, "ورود تأیید نشد. لطفاً دوباره تلاش کنید.");
// Says "not yet", because a payment just made may take a moment to be recognised. It therefore
// advises waiting, not buying again.
QV_TEXT(gateSubscriptionNotActive, "اشتراک هنوز برای پخش فعال نشده است. کمی بعد دوباره تلاش کنید.");
QV_TEXT(gateSignInTitle, "ورود به حساب");
QV_TEXT(gateSignInText, "برای پخش این محتوا ابتدا وارد حساب کاربری‌تان شوید.");
QV_TEXT(gateSignInAccept, "ورود / ثبت‌نام");
QV_TEXT(gateSubscriptionTitle, "خرید اشتراک");
QV_TEXT(gateSubscriptionText, "برای پخش این محتوا باید اشتراک فعال داشته باشید.");
QV_TEXT(gateSubscriptionAccept, "مشاهدهٔ اشتراک‌ها");
QV_TEXT(gateLater, "بعداً");
// controls, panels and the appearance panel
QV_TEXT(playerBack, "بازگشت");
// The step of ten seconds is part of this label and of playerSeekForward. Changing how far the
// buttons jump means changing both.
QV_TEXT(playerSeekBack, "۱۰ ثانیه عقب");
QV_TEXT(playerPlayPause, "پخش / مکث");
QV_TEXT(playerSeekForward, "۱۰ ثانیه جلو");
QV_TEXT(playerSpeed, "سرعت پخش");
QV_TEXT(playerQuality, "کیفیت");
QV_TEXT(playerLanguage, "زبان و صدای فیلم");
QV_TEXT(playerVolume, "بلندی صدا");
QV_TEXT(playerSubtitles, "زیرنویس");
QV_TEXT(playerPictureSize, "اندازهٔ تصویر");
QV_TEXT(playerLeaveFullscreen, "خروج از تمام صفحه");
// The counterpart of playerLeaveFullscreen: each names what a press will do, so the label has to
// be swapped whenever the window state changes.
QV_TEXT(playerFullscreen, "تمام صفحه");
QV_TEXT(playerRetry, "تلاش دوباره");
QV_TEXT(playerOpenInBrowser, "باز کردن لینک در مرورگر");
QV_TEXT(playerPreparing, "در حال آماده‌سازی پخش…");
QV_TEXT(playerPreparingNewVersion, "در حال آماده‌سازی نسخهٔ جدید…");
QV_TEXT(playerBackToSubtitleMenu, "بازگشت به منوی زیرنویس");
QV_TEXT(playerCloseMenu, "بستن منو");
QV_TEXT(playerSubtitleTools, "ابزارهای زیرنویس");
QV_TEXT(playerAddSrt, "افزودن فایل SRT");
QV_TEXT(playerAddSrtHint, "انتخاب فایل از این دستگاه");
QV_TEXT(playerAppearance, "ظاهر زیرنویس");
QV_TEXT(playerAppearanceHint, "فونت، اندازه، رنگ و پس‌زمینه");
QV_TEXT(playerAdjustPosition, "تنظیم جای زیرنویس");
QV_TEXT(playerFilmSubtitles, "زیرنویس‌های فیلم");
QV_TEXT(playerSubtitlesOff, "خاموش");
QV_TEXT(playerNoSeparateSubtitles, "این نسخه زیرنویس جداگانه ندارد.");
// Ends in a blank for a number or name to follow when a track has no label of its own;
// playerAudioFallback works alike for sound.
QV_TEXT(playerSubtitleFallback, "زیرنویس ");
QV_TEXT(playerAddedSrtFiles, "فایل‌های SRT افزوده‌شده");
QV_TEXT(playerQualityTitle, "کیفیت تصویر");
QV_TEXT(playerAudioFallback, "صدای ");
QV_TEXT(playerDubbedVersion, "نسخهٔ دوبلهٔ فارسی");
QV_TEXT(playerOriginalVersion, "نسخهٔ زبان اصلی");
QV_TEXT(playerVolumeLabel, "بلندی صدا: ");
// Names the action, not the state: it belongs on the control while sound is on, and playerUnmute
// while it is off.
QV_TEXT(playerMute, "قطع صدا");
QV_TEXT(playerUnmute, "وصل صدا");
QV_TEXT(playerPositionTitle, "جای زیرنویس");
QV_TEXT(playerPositionLabel, "ارتفاع زیرنویس از پایین: ");
QV_TEXT(playerResetPosition, "بازنشانی جای زیرنویس");
QV_TEXT(playerCloseAppearance, "بستن تنظیمات زیرنویس");
QV_TEXT(playerPreview, "پیش‌نمایش");
QV_TEXT(playerFontAndSize, "فونت و اندازه");
QV_TEXT(playerPresetLabel, "حالت آماده");
QV_TEXT(playerFontLabel, "فونت");
QV_TEXT(playerTextSizeLabel, "اندازهٔ متن: ");
QV_TEXT(playerColourAndBackground, "رنگ و پس‌زمینه");
QV_TEXT(playerTextColour, "رنگ متن");
QV_TEXT(playerBackgroundColour, "رنگ پس‌زمینه");
QV_TEXT(playerBackgroundOpacityLabel, "پوشش پس‌زمینه: ");
QV_TEXT(playerEdgeAndPosition, "حاشیه و جای زیرنویس");
QV_TEXT(playerFileStyle, "قالب فایل");
QV_TEXT(playerKeepAssStyle, "حفظ قالب اصلی فایل ASS");
// Explains the cost of playerKeepAssStyle: the file's own font and colours stay, so the choices
// made in this panel for those do not show on such a file.
QV_TEXT(playerKeepAssHelp, "با فعال‌کردن این گزینه، فونت و رنگ خود فایل ASS حفظ می‌شود.");
// Burned-in subtitles are pixels of the picture and no setting can restyle them. The sentence
// prevents the panel from looking broken for such films.
QV_TEXT(playerBurnedInHelp, "زیرنویس چسبیده به تصویر فیلم با این تنظیمات تغییر نمی‌کند.");
QV_TEXT(playerTextSwatchPrefix, "متن: ");
QV_TEXT(playerBackgroundSwatchPrefix, "زمینه: ");
QV_TEXT(playerCustomTextColour, "رنگ دلخواه متن");
QV_TEXT(playerCustomBackgroundColour, "رنگ دلخواه پس‌زمینه");
QV_TEXT(playerCustomColour, "رنگ دلخواه");
QV_TEXT(playerRed, "قرمز");
QV_TEXT(playerGreen, "سبز");
QV_TEXT(playerBlue, "آبی");
QV_TEXT(playerCancel, "لغو");
QV_TEXT(playerPickColour, "انتخاب رنگ");
// A Persian sentence with punctuation and a combining hamza, so the preview shows how the chosen
// font joins letters and places marks, which a Latin sample would not reveal.
QV_TEXT(playerPreviewSample, "سلام! این یک نمونهٔ زیرنویس فارسی است.");
QV_TEXT(playerSwatchWhite, "سفید");
QV_TEXT(playerSwatchCream, "کرم");
QV_TEXT(playerSwatchYellow, "زرد");
QV_TEXT(playerSwatchLightBlue, "آبی روشن");
QV_TEXT(playerSwatchLightGreen, "سبز روشن");
QV_TEXT(playerSwatchPink, "صورتی");
QV_TEXT(playerSwatchBlack, "مشکی");
QV_TEXT(playerSwatchNoBackground, "بدون پس‌زمینه");
QV_TEXT(playerSwatchDarkGrey, "خاکستری تیره");
QV_TEXT(playerSwatchNavy, "سرمه‌ای");
QV_TEXT(playerSwatchDarkPurple, "بنفش تیره");
QV_TEXT(subtitleLoadFailed, "بارگذاری زیرنویس ناموفق بود.");
QV_TEXT(audioChangeFailed, "تغییر صدای فیلم ناموفق بود.");
QV_TEXT(srtFileTypeRefused, "فقط فایل با پسوند SRT قابل افزودن است.");
// Names four megabytes in Persian digits; the size check has to agree with it.
QV_TEXT(srtTooLarge, "حجم فایل SRT باید حداکثر ۴ مگابایت باشد.");
// The file could be read but held no usable subtitles. srtReadFailed and srtOpenFailed are for the
// steps before that.
QV_TEXT(srtInvalid, "این فایل زیرنویس SRT معتبری ندارد.");
QV_TEXT(srtReadFailed, "فایل زیرنویس خوانده نشد.");
QV_TEXT(srtOpenFailed, "باز کردن فایل زیرنویس ناموفق بود.");
QV_TEXT(localSubtitlePrefix, "فایل محلی: ");
QV_TEXT(srtDialogTitle, "انتخاب فایل زیرنویس SRT");

// --- downloads and update ---
QV_TEXT(updateUrlInvalid, "آدرس به\u200Cروزرسانی معتبر نیست");
QV_TEXT(updateFileTypeInvalid, "نوع فایل به\u200Cروزرسانی معتبر نیست");

// Download manager: failure texts by kind of failure and by status (status texts are split
// around the status number).
QV_TEXT(downloadFailed, "دانلود ناموفق بود.");
QV_TEXT(downloadConnectTimeout, "اتصال به سرور دانلود برقرار نشد (زمان اتصال تمام شد). اینترنت یا VPN را بررسی کنید.");
// Quotes the caption of downloadResume word for word. If that button is renamed, this sentence
// must follow, or it will point at a button that does not exist.
QV_TEXT(downloadReceiveTimeout, "داده‌ای از سرور دانلود دریافت نشد (قطع یا کند شدن اتصال). «ادامه دانلود» را بزنید.");
QV_TEXT(downloadBadCertificate, "اتصال امن دانلود برقرار نشد.");
QV_TEXT(downloadConnectionLost, "ارتباط با سرور دانلود قطع شد. اینترنت یا VPN را بررسی کنید.");
// With 403 in between, this and downloadAccessDeniedSuffix form one sentence. The suffix starts
// with the closing bracket, so nothing is added around the number.
QV_TEXT(downloadAccessDeniedPrefix, "دسترسی دانلود ندارید (");
QV_TEXT(downloadAccessDeniedSuffix, "). وضعیت ورود و اشتراک را بررسی کنید.");
QV_TEXT(downloadNotFound, "فایل روی سرور دانلود پیدا نشد (404).");
QV_TEXT(downloadTooManyRequests, "تعداد درخواست زیاد است (429)؛ کمی بعد دوباره تلاش کنید.");
// The bracket already contains "HTTP" and a blank: 416 gives "(HTTP 416)." once
// downloadBadAnswerSuffix is appended.
QV_TEXT(downloadBadAnswerPrefix, "پاسخ نامعتبر از سرور دانلود (HTTP ");
QV_TEXT(downloadBadAnswerSuffix, ").");
QV_TEXT(downloadServerDownPrefix, "سرور دانلود پاسخگو نیست (");
QV_TEXT(downloadServerDownSuffix, ").");
// This and the next two concern the local disk, not the server. Missing permission is cured by
// another folder, lack of space by freeing some, and downloadSaveFailed is left for other write
// errors.
QV_TEXT(downloadNoPermission, "دسترسی لازم برای ذخیره فایل در این مسیر وجود ندارد.");
QV_TEXT(downloadNoSpace, "فضای کافی برای دانلود ندارید.");
QV_TEXT(downloadSaveFailed, "خطا در ذخیره فایل دانلود.");
// Download method sheet and its notices.
QV_TEXT(methodSheetTitle, "انتخاب روش دانلود");
QV_TEXT(methodBuiltIn, "دانلود توسط Norvelo");
QV_TEXT(methodIdm, "دانلود توسط IDM");
QV_TEXT(methodBrowser, "دانلود توسط مرورگر");
QV_TEXT(methodCopy, "کپی لینک دانلود");
// Needs a count in front: 3 gives "3 items were added to the download queue". For a single item
// queuedOne stands without a number.
QV_TEXT(queuedManySuffix, " مورد به صف دانلود اضافه شد");
QV_TEXT(queuedOne, "به صف دانلود اضافه شد");
QV_TEXT(idmSentOne, "لینک به IDM ارسال شد.");
// The count goes between this and idmSentSuffix; idmSentOne is a separate sentence because it has
// no number.
QV_TEXT(idmSentPrefix, "ارسال ");
QV_TEXT(idmSentSuffix, " لینک به IDM انجام شد.");
// Reports a fallback that has already happened, the link being open in the browser, so it must be
// shown after that step and not in place of it.
QV_TEXT(idmMissing, "IDM نصب نیست؛ لینک در مرورگر باز شد.");
QV_TEXT(sheetCopied, "کپی شد");
// Downloads page.
QV_TEXT(downloadsNone, "هنوز دانلودی شروع نشده است.");
// Part of a summary line: 3, this, 1, downloadsStoppedSuffix reads "3 downloads completed • 1
// stopped". downloadsSpeedPrefix brings its own bullet, so the speed can be appended or left out
// without a stray separator.
QV_TEXT(downloadsCompletedSuffix, " دانلود تکمیل شده • ");
QV_TEXT(downloadsStoppedSuffix, " متوقف");
QV_TEXT(downloadsSpeedPrefix, " • سرعت کل ");
QV_TEXT(downloadsFolderLabel, "مسیر ذخیره دانلودهای داخلی");
QV_TEXT(downloadsChangeFolder, "تغییر مسیر");
QV_TEXT(downloadsOpenFolder, "باز کردن پوشه");
QV_TEXT(downloadsFilterAll, "همه");
// The three filters use the same words as downloadStatusActive, downloadStatusCompleted and
// downloadStatusPaused. A rewording should reach both sets, or a filter will no longer match the
// badge on its rows. downloadStatusFailed has no filter text of the same wording.
QV_TEXT(downloadsFilterActive, "در حال دانلود");
QV_TEXT(downloadsFilterCompleted, "دانلود شده");
QV_TEXT(downloadsFilterStopped, "متوقف شده");
QV_TEXT(downloadsEmptyTitle, "دانلودی وجود ندارد");
QV_TEXT(downloadsEmptyHint, "از بخش دانلود در صفحه عنوان‌ها، آیتم جدید اضافه کنید.");
QV_TEXT(downloadStatusCompleted, "دانلود شده");
QV_TEXT(downloadStatusActive, "در حال دانلود");
QV_TEXT(downloadStatusPaused, "متوقف شده");
QV_TEXT(downloadStatusFailed, "ناموفق");
QV_TEXT(downloadOpenFile, "باز کردن فایل");
QV_TEXT(downloadPause, "توقف");
QV_TEXT(downloadResume, "ادامه دانلود");
// Begins the download afresh, whereas downloadResume continues it; the distinction tells the user
// whether the data already fetched still counts.
QV_TEXT(downloadRestart, "شروع دوباره");
QV_TEXT(downloadShowInFolder, "نمایش در پوشه");
QV_TEXT(downloadRemove, "حذف");
QV_TEXT(downloadConnecting, "در حال اتصال...");
// Comes last, after the time has been put together from the remaining-time words below.
QV_TEXT(downloadRemainingSuffix, " مانده");
QV_TEXT(downloadInQueue, "در صف");
QV_TEXT(downloadRemoveTitle, "حذف دانلود");
// Opening quotation mark for the download's name; downloadRemoveTextSuffix closes it and speaks of
// removal from the list, without saying anything about the file on disk.
QV_TEXT(downloadRemoveTextPrefix, "«");
QV_TEXT(downloadRemoveTextSuffix, "» از فهرست دانلودها حذف شود؟");
QV_TEXT(downloadCancel, "انصراف");
QV_TEXT(downloadFolderDialogTitle, "تغییر مسیر دانلود");
QV_TEXT(downloadFolderField, "مسیر پوشه");
QV_TEXT(downloadFolderSave, "ذخیره");
QV_TEXT(downloadFolderFailed, "امکان ذخیره در این مسیر وجود ندارد");
// Remaining-time words.
QV_TEXT(etaSeconds, " ثانیه");
QV_TEXT(etaMinutes, " دقیقه");
QV_TEXT(etaHours, " ساعت");
// Joins two units. For 3900 seconds, one hour and five minutes, the pieces are 1, etaHours, this,
// 5, etaMinutes and then downloadRemainingSuffix. Each piece begins with its own blank, so the
// numbers are inserted bare.
QV_TEXT(etaAnd, " و ");
// clang-format on

} // namespace Texts

#undef QV_TEXT
#undef QV_TEXT_ROWS
