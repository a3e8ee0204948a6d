#pragma once

#include <QString>

// The system's own texts, byte for byte (zero-width non-joiners included). Code and tests use
// these names; no Persian literal is written anywhere else. Add each text once, in its area.
namespace Texts {

inline const QString appTitle = QStringLiteral("quor vanta");

// --- transport and repository ---
// Failure texts by status and kind (the repository's failure message).
inline const QString failureSessionExpired = QStringLiteral("نشست شما منقضی شده است؛ دوباره وارد شوید.");
inline const QString failureForbidden = QStringLiteral("اجازهٔ انجام این کار را ندارید.");
inline const QString failureTooManyRequests = QStringLiteral("تعداد درخواست زیاد است؛ کمی بعد دوباره تلاش کنید.");
inline const QString failureServer = QStringLiteral("سرور موقتاً پاسخگو نیست. کمی بعد دوباره تلاش کنید.");
inline const QString failureTimeout = QStringLiteral("زمان پاسخ سرور به پایان رسید. دوباره تلاش کنید.");
inline const QString failureConnection = QStringLiteral("ارتباط با سرور برقرار نشد. اینترنت یا VPN را بررسی کنید.");

// --- sign-in and account ---
inline const QString registerDoneSignIn = QStringLiteral("عضویت انجام شد؛ اکنون وارد حساب شوید.");
inline const QString loginWrongCredentials = QStringLiteral("نام کاربری یا رمز عبور اشتباه است");
inline const QString loginFailedRetry = QStringLiteral("ورود انجام نشد. دوباره تلاش کنید.");
inline const QString registerFailed = QStringLiteral("ثبت\u200Cنام ناموفق بود");
inline const QString registerErrorPrefix = QStringLiteral("خطای ثبت\u200Cنام: ");
inline const QString qrExpired = QStringLiteral("کد ورود منقضی شده است");
inline const QString qrCheckFailed = QStringLiteral("خطا در بررسی ورود QR");
inline const QString passwordCodeRequestFailed = QStringLiteral("ارسال کد بازیابی ناموفق بود");
inline const QString passwordCodeInvalid = QStringLiteral("کد معتبر نیست");
inline const QString passwordCodeVerifyFailed = QStringLiteral("تأیید کد ناموفق بود");
inline const QString passwordResetFailed = QStringLiteral("تغییر رمز ناموفق بود");

// --- account screen: sign-in form, QR sign-in, password reset ---
inline const QString accountTitleLogin = QStringLiteral("ورود به حساب");
inline const QString accountTitleRegister = QStringLiteral("عضویت");
inline const QString accountModeLogin = QStringLiteral("ورود");
inline const QString accountClose = QStringLiteral("بستن");
inline const QString accountHintIdentifier = QStringLiteral("نام کاربری / ایمیل / شماره تماس");
inline const QString accountHintUsername = QStringLiteral("نام کاربری");
inline const QString accountHintEmail = QStringLiteral("ایمیل");
inline const QString accountHintMobile = QStringLiteral("شماره موبایل (اختیاری)");
inline const QString accountHintPassword = QStringLiteral("رمز عبور");
inline const QString accountPasteIdentifier = QStringLiteral("چسباندن نام کاربری");
inline const QString accountPastePassword = QStringLiteral("چسباندن رمز عبور");
inline const QString accountQrButton = QStringLiteral("ورود آسان (QR)");
inline const QString accountForgotPassword = QStringLiteral("فراموشی رمز عبور");
inline const QString accountEnterCredentials = QStringLiteral("نام کاربری و رمز عبور را وارد کنید");
inline const QString accountEnterRegistration = QStringLiteral("نام کاربری، ایمیل و رمز عبور را وارد کنید");
inline const QString accountLoginFailed = QStringLiteral("ورود ناموفق بود");
inline const QString accountSessionNotSaved = QStringLiteral("ذخیرهٔ نشست روی دستگاه انجام نشد. دوباره تلاش کنید.");
inline const QString accountLoginErrorPrefix = QStringLiteral("خطا در تکمیل ورود (");
inline const QString accountLoginErrorSuffix = QStringLiteral(").");
inline const QString accountRegisterFailed = QStringLiteral("عضویت ناموفق بود");
inline const QString accountRegisterDone = QStringLiteral("عضویت انجام شد؛ وارد حساب شوید.");
inline const QString accountConnectionError = QStringLiteral("خطا در برقراری ارتباط");
inline const QString accountClipboardEmpty = QStringLiteral("متنی برای چسباندن کپی نشده است.");
inline const QString accountClipboardUnreadable = QStringLiteral("متن کپی‌شده خوانده نشد. دوباره کپی کنید.");
inline const QString accountLoadRetry = QStringLiteral("دریافت حساب ناموفق بود؛ تلاش دوباره");
inline const QString accountLogout = QStringLiteral("خروج از حساب کاربری");
inline const QString qrUnavailable = QStringLiteral("کد ورود در دسترس نیست");
inline const QString qrCreateFailed = QStringLiteral("خطا در ساخت کد ورود");
inline const QString qrTimedOut = QStringLiteral("مهلت کد منقضی شد");
inline const QString qrLoginFailed = QStringLiteral("ورود آسان ناموفق بود");
inline const QString qrBackToForm = QStringLiteral("بازگشت به ورود/عضویت");
inline const QString qrScanHint = QStringLiteral("با اسکن QR روی دستگاه دیگر وارد شوید");
inline const QString qrExpiresPrefix = QStringLiteral("انقضا تا ");
inline const QString qrExpiresSuffix = QStringLiteral(" ثانیه");
inline const QString qrFetching = QStringLiteral("در حال دریافت QR...");
inline const QString qrLinkLabel = QStringLiteral("آدرس ورود آسان");
inline const QString qrCodeLabel = QStringLiteral("کد ورود آسان");
inline const QString qrNoValue = QStringLiteral("-");
inline const QString qrWaiting = QStringLiteral("در انتظار تأیید ورود...");
inline const QString qrCreating = QStringLiteral("در حال دریافت...");
inline const QString resetTitleEmail = QStringLiteral("بازیابی رمز عبور");
inline const QString resetTitleCode = QStringLiteral("کد تأیید پنج‌رقمی");
inline const QString resetTitlePassword = QStringLiteral("رمز عبور جدید");
inline const QString resetHintEmail = QStringLiteral("ایمیل حساب");
inline const QString resetHintCode = QStringLiteral("کد پنج‌رقمی");
inline const QString resetHintPassword = QStringLiteral("رمز عبور جدید");
inline const QString resetHintRepeat = QStringLiteral("تکرار رمز جدید");
inline const QString resetCodeSentPrefix = QStringLiteral("کد ارسال‌شده به ");
inline const QString resetCodeSentSuffix = QStringLiteral(" را وارد کنید.");
inline const QString resetSendCode = QStringLiteral("ارسال کد");
inline const QString resetVerifyCode = QStringLiteral("تأیید کد");
inline const QString resetChangePassword = QStringLiteral("تغییر رمز");
inline const QString resetEmailInvalid = QStringLiteral("ایمیل معتبر وارد کنید");
inline const QString resetCodeInvalid = QStringLiteral("کد پنج‌رقمی را وارد کنید");
inline const QString resetPasswordShort = QStringLiteral("رمز باید حداقل ۸ نویسه باشد");
inline const QString resetPasswordMismatch = QStringLiteral("تکرار رمز یکسان نیست");
inline const QString resetDone = QStringLiteral("رمز عبور تغییر کرد؛ با رمز جدید وارد شوید.");

// --- catalogue ---
// Patterns over titles and version labels (lower-cased labels for the four version patterns).
inline const QString downloadPrefixPattern = QStringLiteral("^(دانلود\\s*(فیلم|سریال)|Download\\s+(Movie|Series))\\s+");
inline const QString dubPattern = QStringLiteral("دوبله|\\b(?:dub|dubbed|dubled)\\b");
inline const QString noDubPattern = QStringLiteral("بدون\\s*دوبله|\\b(?:no[ _-]*dub|non[ _-]*dubbed|undubbed)\\b");
inline const QString subPattern = QStringLiteral("زیر\\s*نویس|(?:هارد|سافت)\\s*ساب|\\b(?:(?:hard|soft)(?:[ _-]*sub(?:title|titles|s)?)?|subtitles?|subtitled)\\b");
inline const QString noSubPattern = QStringLiteral("بدون\\s*زیر\\s*نویس|\\b(?:no[ _-]*sub(?:title|titles|s)?|without subtitles?)\\b");
inline const QString chartUntitled = QStringLiteral("بدون عنوان");
inline const QString catalogueInvalidAnswer = QStringLiteral("پاسخ نامعتبر است");
inline const QString chartLoadFailed = QStringLiteral("خطا در دریافت اطلاعات");
inline const QString artistsLoadFailed = QStringLiteral("خطا در دریافت هنرمندان");
// The twelve fixed archive categories: title, marker looked for in the site's category titles
// (empty: none), and the link used when no site category carries the marker.
inline const QString archiveCategoryRows[12][3] = {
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
};

// --- title page, playback link, history ---
// Markers in download-link labels (dubbed, no subtitle in both yeh spellings, hard subtitle).
inline const QString dubMarkerFull = QStringLiteral("دوبله");
inline const QString dubMarkerShort = QStringLiteral("دوبل");
inline const QString noSubtitleMarker = QStringLiteral("بدون زیرنویس");
inline const QString noSubtitleMarkerArabicYeh = QStringLiteral("بدون زیرنو\u064Aس");
inline const QString hardSubtitleMarker = QStringLiteral("هارد");
// More-information rows of a title.
inline const QString infoRowPart = QStringLiteral("قسمت");
inline const QString infoRowSeason = QStringLiteral("فصل");
inline const QString infoRowAirDays = QStringLiteral("روزهای پخش");
inline const QString infoRowStatus = QStringLiteral("وضعیت");
inline const QString infoRowNetwork = QStringLiteral("شبکه");
inline const QString infoRowParentalGuide = QStringLiteral("رده سنی");
inline const QString infoRowReleaseYear = QStringLiteral("سال انتشار");
inline const QString infoRowLanguage = QStringLiteral("زبان");
inline const QString infoRowCriticsRate = QStringLiteral("امتیاز منتقدین");
inline const QString infoRowRottenTomatoes = QStringLiteral("امتیاز راتن تومیتوز");
inline const QString infoRowDubbing = QStringLiteral("اطلاعات دوبله");
inline const QString infoRowProducer = QStringLiteral("تهیه\u200Cکننده");
inline const QString infoRowComposer = QStringLiteral("آهنگساز");
inline const QString infoRowEditor = QStringLiteral("تدوین");
inline const QString infoRowAwards = QStringLiteral("جوایز");
inline const QString infoListSeparator = QStringLiteral("، ");
// An episode without a title of its own: this followed by its number.
inline const QString episodeTitlePrefix = QStringLiteral("قسمت ");
// Playback link: sources and subtitles.
inline const QString sourceLabelNoQuality = QStringLiteral("کیفیت");
inline const QString sourceLabelHardSub = QStringLiteral(" • زیرنویس چسبیده");
inline const QString sourceLabelSoftSub = QStringLiteral(" • زیرنویس جدا");
inline const QString subtitleLabelPersian = QStringLiteral("فارسی");
// Playback link: refusals and failures.
inline const QString playInvalidResponse = QStringLiteral("پاسخ سرور پخش نامعتبر است.");
inline const QString playNoData = QStringLiteral("اطلاعات پخش از سرور دریافت نشد.");
inline const QString playNoStream = QStringLiteral("لینک پخش برای این مورد ثبت نشده است.");
inline const QString playLoginRequired = QStringLiteral("برای پخش باید وارد حساب کاربری شوید.");
inline const QString playSubscriptionRequired = QStringLiteral("برای پخش این محتوا، خرید اشتراک الزامی است.");
inline const QString playForbidden = QStringLiteral("سرور اجازهٔ پخش این محتوا را نداد.");
inline const QString playNotFound = QStringLiteral("محتوا یا قسمت درخواستی پیدا نشد.");
inline const QString playTooManyRequests = QStringLiteral("تعداد درخواست زیاد است؛ کمی بعد دوباره تلاش کنید.");
inline const QString playServerDown = QStringLiteral("سرور موقتاً پاسخگو نیست. کمی بعد تلاش کنید.");
inline const QString playFailed = QStringLiteral("لینک پخش دریافت نشد.");
inline const QString playTimeout = QStringLiteral("زمان پاسخ سرور به پایان رسید. دوباره تلاش کنید.");
inline const QString playNetwork = QStringLiteral("ارتباط با سرور برقرار نشد. اینترنت یا VPN را بررسی کنید.");
// Playback settings.
inline const QString playsetSaveFailed = QStringLiteral("ذخیرهٔ تنظیمات ناموفق بود");

// --- title page ---
inline const QString detailLoading = QStringLiteral("در حال دریافت اطلاعات...");
inline const QString detailTimeout = QStringLiteral("پاسخ سرور طول کشید. اتصال را بررسی کنید و دوباره تلاش کنید.");
inline const QString detailLoadFailed = QStringLiteral("خطا در دریافت اطلاعات");
inline const QString detailRetry = QStringLiteral("تلاش مجدد");
// compact layout
inline const QString detailPlay = QStringLiteral("پخش");
inline const QString detailTrailer = QStringLiteral("تریلر");
inline const QString detailEpisodes = QStringLiteral("قسمت\u200Cها");
inline const QString detailBookmarked = QStringLiteral("نشان\u200Cشده ✓");
inline const QString detailBookmark = QStringLiteral("نشان\u200Cکردن");
inline const QString detailCast = QStringLiteral("بازیگران");
inline const QString detailRelated = QStringLiteral("آثار مرتبط");
inline const QString watchlistToggleFailed = QStringLiteral("تغییر نشان\u200Cشده\u200Cها انجام نشد؛ دوباره تلاش کنید.");
inline const QString metaDirector = QStringLiteral("کارگردان:");
inline const QString metaWriter = QStringLiteral("نویسنده:");
inline const QString metaLanguage = QStringLiteral("زبان:");
inline const QString metaRelease = QStringLiteral("محصول:");
// wide layout: information block and actions
inline const QString detailPlayFilm = QStringLiteral("پخش فیلم");
inline const QString detailPlayLatest = QStringLiteral("پخش آخرین قسمت");
inline const QString detailDownload = QStringLiteral("دانلود");
inline const QString detailPlayTrailer = QStringLiteral("پخش تریلر");
inline const QString detailShowEpisodes = QStringLiteral("نمایش قسمت\u200Cها");
inline const QString detailNoPlot = QStringLiteral("خلاصه داستان این عنوان هنوز ثبت نشده است.");
inline const QString detailLimitedNote = QStringLiteral("جزئیات کامل این عنوان در پنل موجود نیست.");
inline const QString detailStars = QStringLiteral("ستارگان:");
inline const QString detailCountry = QStringLiteral("کشور:");
inline const QString detailImdbPrefix = QStringLiteral("IMDb  ");
inline const QString detailImdbVotesOpen = QStringLiteral("  (");
inline const QString detailLikeSuffix = QStringLiteral("  پسندیدم");
inline const QString detailDislikeSuffix = QStringLiteral("  نپسندیدم");
inline const QString detailNoCount = QStringLiteral("—");
inline const QString detailSatisfactionMiddle = QStringLiteral("% رضایت براساس (");
inline const QString detailSatisfactionSuffix = QStringLiteral(" رای کاربران)");
inline const QString trailerQuality = QStringLiteral("تریلر");
inline const QString trailerTitleSuffix = QStringLiteral(" — تریلر");
inline const QString trailerOpenFailed = QStringLiteral("باز کردن تریلر ممکن نشد.");
inline const QString voteRefused = QStringLiteral("رأی ثبت نشد؛ اتصال یا وضعیت ورود را بررسی و دوباره تلاش کنید.");
inline const QString voteFailed = QStringLiteral("ثبت رأی ناموفق بود؛ لطفاً دوباره تلاش کنید.");
// wide layout: tabs
inline const QString tabDownloads = QStringLiteral("باکس دانلود");
inline const QString tabRelated = QStringLiteral("مطالب مرتبط");
inline const QString tabMoreInfo = QStringLiteral("اطلاعات بیشتر");
inline const QString tabUserLists = QStringLiteral("لیست های کاربران");
inline const QString tabComments = QStringLiteral("نظرات");
inline const QString downloadsEmpty = QStringLiteral("لینک دانلودی برای این عنوان ثبت نشده است.");
inline const QString relatedEmpty = QStringLiteral("مطلب مرتبطی یافت نشد");
inline const QString userListsEmpty = QStringLiteral("لیستی برای این عنوان ثبت نشده است");
inline const QString moreInfoEmpty = QStringLiteral("اطلاعات بیشتری برای این عنوان ثبت نشده است");
inline const QString ratingOutOfTen = QStringLiteral("/10");
// episodes page
inline const QString seasonPrefix = QStringLiteral("فصل ");
inline const QString episodesSummaryMiddle = QStringLiteral(" قسمت در ");
inline const QString episodesSummarySuffix = QStringLiteral(" فصل. یک قسمت را برای پخش انتخاب کنید.");
inline const QString episodesSeasons = QStringLiteral("فصل\u200Cها");
inline const QString episodesCountSuffix = QStringLiteral(" قسمت");
inline const QString episodesReadySuffix = QStringLiteral(" قسمت آماده پخش");
inline const QString episodeReadyBadge = QStringLiteral("◉  آماده پخش");
inline const QString episodeNotPlayed = QStringLiteral("هنوز پخش نشده");
inline const QString episodeCardMiddle = QStringLiteral(" • قسمت ");
// downloads tab
inline const QString subtitleHard = QStringLiteral("هاردساب");
inline const QString subtitleSoft = QStringLiteral("سافت ساب");
inline const QString subtitleNone = QStringLiteral("بدون زیرنویس");
inline const QString downloadDirect = QStringLiteral("دانلود با لینک مستقیم");
inline const QString downloadVersion = QStringLiteral("نسخه:");
inline const QString downloadQuality = QStringLiteral("کیفیت:");
inline const QString downloadSize = QStringLiteral("حجم:");
inline const QString downloadEncoder = QStringLiteral("انکود:");
inline const QString downloadSubtitle = QStringLiteral("نوع زیرنویس:");
inline const QString downloadAverageSize = QStringLiteral("میانگین حجم:");
inline const QString downloadEpisodeCount = QStringLiteral("تعداد قسمت:");
inline const QString versionDubbed = QStringLiteral("دوبله");
inline const QString versionOriginal = QStringLiteral("اصلی");
inline const QString versionOwnEncode = QStringLiteral("انکود اختصاصی");
inline const QString downloadAll = QStringLiteral("دانلود تمامی لینک\u200Cها");
inline const QString copyAll = QStringLiteral("کپی تمامی لینک\u200Cها");
inline const QString downloadNoLink = QStringLiteral("لینک دانلود از سرور دریافت نشد؛ وضعیت ورود و اشتراک را بررسی کنید.");
inline const QString downloadNoLinks = QStringLiteral("لینک\u200Cهای دانلود از سرور دریافت نشدند.");
inline const QString linksCopied = QStringLiteral("لینک\u200Cها کپی شدند");
inline const QString downloadNeedsSubscription = QStringLiteral("برای دانلود، اشتراک فعال لازم است");
inline const QString groupItemEpisode = QStringLiteral(" - قسمت ");
// more-information tab
inline const QString infoRowCountry = QStringLiteral("کشور");
inline const QString infoRowGenre = QStringLiteral("ژانر");
inline const QString infoRowImdb = QStringLiteral("امتیاز IMDb");
inline const QString infoRowVotes = QStringLiteral("تعداد رای");
inline const QString infoRowStars = QStringLiteral("ستارگان");
inline const QString castHeading = QStringLiteral("لیست بازیگران");
inline const QString archiveKindDirector = QStringLiteral("کارگردان");
inline const QString archiveKindWriter = QStringLiteral("نویسنده");
inline const QString archiveKindOther = QStringLiteral("عنوان");
inline const QString archiveTitlePrefix = QStringLiteral("آرشیو ");
inline const QString archiveTitleSeparator = QStringLiteral(": ");
// comments tab
inline const QString sortNewest = QStringLiteral("جدیدترین");
inline const QString sortOldest = QStringLiteral("قدیمی ترین");
inline const QString sortHelpful = QStringLiteral("مفیدترین");
inline const QString commentHint = QStringLiteral("دیدگاه خودتان را در این کادر بنویسید.");
inline const QString commentSend = QStringLiteral("ارسال دیدگاه");
inline const QString commentsHeading = QStringLiteral("دیدگاه ها");
inline const QString commentsSortLabel = QStringLiteral("مرتب سازی:");
inline const QString commentsEmpty = QStringLiteral("هنوز دیدگاهی ثبت نشده است.");
inline const QString commentsMore = QStringLiteral("بارگذاری بیشتر");
inline const QString commentReply = QStringLiteral("پاسخ");
inline const QString commentsLoadFailed = QStringLiteral("دریافت نظرات ناموفق بود");
inline const QString commentNeedsLogin = QStringLiteral("برای ارسال دیدگاه وارد حساب شوید");
inline const QString commentSent = QStringLiteral("دیدگاه ارسال شد");
inline const QString commentReplyTo = QStringLiteral("پاسخ به ");
inline const QString commentRateFailed = QStringLiteral("ثبت رأی انجام نشد؛ دوباره تلاش کنید.");
// users' lists tab
inline const QString userListLoadFailed = QStringLiteral("اطلاعات این لیست دریافت نشد؛ دوباره تلاش کنید.");

// --- account data, subscription, tickets ---
inline const QString profileSaveFailed = QStringLiteral("ذخیرهٔ اطلاعات ناموفق بود");
inline const QString profileSaveRefused = QStringLiteral("خطا در ذخیره");
inline const QString userListCreateFailed = QStringLiteral("ساخت لیست ناموفق بود");
inline const QString ticketNeedsLogin = QStringLiteral("نیاز به ورود دارید");
inline const QString ticketSendFailed = QStringLiteral("خطا در ارسال تیکت");
inline const QString ticketCategoryOther = QStringLiteral("سایر");
inline const QString planCurrencyDefault = QStringLiteral("تومان");
inline const QString subscriptionNeedsLogin = QStringLiteral("برای خرید اشتراک، دوباره وارد حساب کاربری شوید.");
inline const QString subscriptionNoAnswer = QStringLiteral("پاسخ سرور دریافت نشد و وضعیت سفارش مشخص نیست. قبل از تلاش دوباره، سوابق خرید را بررسی کنید.");
inline const QString subscriptionGatewayUnavailable = QStringLiteral("این درگاه در دسترس نیست. روش پرداخت دیگری را انتخاب کنید.");
// Purchase screen.
inline const QString purchaseTitle = QStringLiteral("خرید اشتراک");
inline const QString purchaseNoPlans = QStringLiteral("پلنی برای نمایش وجود ندارد");
inline const QString purchaseDaysSuffix = QStringLiteral(" روزه");
inline const QString purchaseFeatureJoin = QStringLiteral(" · ");
inline const QString purchaseConfirmPrefix = QStringLiteral("خرید ");
inline const QString purchaseGatewayPrefix = QStringLiteral("روش پرداخت: ");
inline const QString purchaseGatewayLabel = QStringLiteral("روش پرداخت");
inline const QString purchaseDiscountLabel = QStringLiteral("کد تخفیف (اختیاری)");
inline const QString purchaseCancel = QStringLiteral("انصراف");
inline const QString purchaseCheckCode = QStringLiteral("بررسی کد");
inline const QString purchaseContinue = QStringLiteral("ادامه پرداخت");
inline const QString purchaseCodeRefused = QStringLiteral("کد تخفیف معتبر نیست یا بررسی آن ناموفق بود");
inline const QString purchaseCodeAccepted = QStringLiteral("کد تخفیف تأیید شد");
inline const QString purchaseNoLink = QStringLiteral("سرور لینک پرداخت نفرستاد. سوابق خرید را بررسی کنید.");
inline const QString purchaseUnknownState = QStringLiteral("وضعیت سفارش مشخص نیست. قبل از تلاش دوباره، سوابق خرید را بررسی کنید.");
inline const QString purchaseActive = QStringLiteral("پرداخت تأیید شد و اشتراک شما فعال شد.");
inline const QString purchaseCancelled = QStringLiteral("پرداخت لغو شد.");
inline const QString purchaseNotConfirmed = QStringLiteral("پرداخت تأیید نشد.");
inline const QString purchaseOpenFailed = QStringLiteral("لینک باز نشد. کد را با موبایل اسکن کنید.");
inline const QString purchaseBaleTitle = QStringLiteral("اتصال حساب بله");
inline const QString purchasePayTitle = QStringLiteral("پرداخت اشتراک");
inline const QString purchaseBaleHint = QStringLiteral("ابتدا حسابتان را در بله متصل کنید، بعد برای خرید برگردید.");
inline const QString purchaseManualHint = QStringLiteral("وضعیت سفارش پس از تأیید پرداخت به‌روز می‌شود.");
inline const QString purchasePayHint = QStringLiteral("درگاه را باز کنید یا کد را با موبایل اسکن کنید.");
inline const QString purchaseOpenBale = QStringLiteral("باز کردن بله");
inline const QString purchaseOpenLink = QStringLiteral("باز کردن لینک پرداخت");
inline const QString purchaseBack = QStringLiteral("بازگشت");
inline const QString requestStatusPublished = QStringLiteral("منتشر شد");
inline const QString requestStatusRejected = QStringLiteral("رد شد");
inline const QString requestStatusPending = QStringLiteral("در انتظار بررسی");
inline const QString contentRequestNeedsLogin = QStringLiteral("برای ثبت درخواست ابتدا وارد حساب شوید.");
inline const QString contentRequestFailed = QStringLiteral("ثبت درخواست ناموفق بود.");
inline const QString imdbSearchFailed = QStringLiteral("جست\u200Cوجو در IMDb انجام نشد.");

// --- account data pages ---
inline const QString accountLoadFailed = QStringLiteral("اطلاعات دریافت نشد. دوباره تلاش کنید.");
inline const QString accountRetry = QStringLiteral("تلاش دوباره");
inline const QString accountNoRows = QStringLiteral("موردی وجود ندارد");
inline const QString accountAddNew = QStringLiteral("افزودن جدید");
// profile and password
inline const QString profileDisplayName = QStringLiteral("نام نمایشی");
inline const QString profileEmail = QStringLiteral("ایمیل");
inline const QString profileMobile = QStringLiteral("موبایل");
inline const QString profileSave = QStringLiteral("ذخیرهٔ اطلاعات");
inline const QString profilePasswordHeading = QStringLiteral("تغییر رمز عبور");
inline const QString profileNewPassword = QStringLiteral("رمز عبور جدید");
inline const QString profileRepeatPassword = QStringLiteral("تکرار رمز عبور جدید");
inline const QString profileChangePassword = QStringLiteral("تغییر رمز");
inline const QString profileSaved = QStringLiteral("اطلاعات ذخیره شد");
inline const QString passwordTooShort = QStringLiteral("رمز جدید باید حداقل ۸ نویسه باشد");
inline const QString passwordMismatch = QStringLiteral("تکرار رمز عبور یکسان نیست");
inline const QString passwordChanged = QStringLiteral("رمز عبور تغییر کرد");
inline const QString passwordChangeFailed = QStringLiteral("تغییر رمز انجام نشد؛ دوباره تلاش کنید");
// user lists
inline const QString listTypeMovies = QStringLiteral("فیلم");
inline const QString listTypeSeries = QStringLiteral("سریال");
inline const QString listsCreateNew = QStringLiteral("ساخت لیست جدید");
inline const QString listsShowArchived = QStringLiteral("بایگانی لیست\u200Cها");
inline const QString listsShowActive = QStringLiteral("لیست\u200Cهای فعال");
inline const QString listsHeadingActive = QStringLiteral("لیست\u200Cهای شما");
inline const QString listsHeadingArchived = QStringLiteral("لیست\u200Cهای بایگانی\u200Cشده");
inline const QString listsCountSuffix = QStringLiteral(" لیست");
inline const QString listsEmptyActive = QStringLiteral("هنوز لیستی برای این حساب ساخته نشده است.");
inline const QString listsEmptyArchived = QStringLiteral("لیست بایگانی\u200Cشده\u200Cای وجود ندارد.");
inline const QString listsNoSelection = QStringLiteral("با ساخت اولین لیست، بخش مدیریت آیتم\u200Cها همین\u200Cجا فعال می\u200Cشود.");
inline const QString listEdit = QStringLiteral("ویرایش");
inline const QString listArchive = QStringLiteral("بایگانی");
inline const QString listRestore = QStringLiteral("بازگرداندن");
inline const QString listDelete = QStringLiteral("حذف لیست");
inline const QString listAddWork = QStringLiteral("افزودن اثر");
inline const QString listRemoveWorkTip = QStringLiteral("حذف از لیست");
inline const QString listNoWorks = QStringLiteral("هنوز اثری به این لیست اضافه نشده است.");
inline const QString listTitleHint = QStringLiteral("عنوان لیست");
inline const QString listDescriptionHint = QStringLiteral("توضیح لیست");
inline const QString listTypeLabel = QStringLiteral("نوع لیست");
inline const QString listCreate = QStringLiteral("ساخت لیست");
inline const QString dialogCancel = QStringLiteral("انصراف");
inline const QString listEditTitle = QStringLiteral("ویرایش لیست");
inline const QString listSave = QStringLiteral("ذخیره");
inline const QString listDeleteTitle = QStringLiteral("حذف دائمی لیست");
inline const QString listDeleteQuestionBefore = QStringLiteral("لیست «");
inline const QString listDeleteQuestionAfter = QStringLiteral("» و آیتم\u200Cهای آن حذف شود؟");
inline const QString listAddWorkTitle = QStringLiteral("افزودن اثر به لیست");
inline const QString listWorkIdHint = QStringLiteral("شناسه اثر");
inline const QString listAddWorkConfirm = QStringLiteral("افزودن");
inline const QString listRemoveWorkTitle = QStringLiteral("حذف اثر از لیست");
inline const QString listRemoveWorkQuestion = QStringLiteral("این اثر از لیست حذف شود؟");
inline const QString listRemoveWorkConfirm = QStringLiteral("حذف اثر");
inline const QString listCreated = QStringLiteral("لیست ساخته شد");
inline const QString listTitleMissing = QStringLiteral("عنوان لیست را وارد کنید");
inline const QString listEdited = QStringLiteral("لیست ویرایش شد");
inline const QString listEditFailed = QStringLiteral("ویرایش لیست ناموفق بود");
inline const QString listArchived = QStringLiteral("لیست بایگانی شد");
inline const QString listRestored = QStringLiteral("لیست بازگردانده شد");
inline const QString listArchiveFailed = QStringLiteral("تغییر وضعیت بایگانی ناموفق بود");
inline const QString listDeleted = QStringLiteral("لیست حذف شد");
inline const QString listDeleteFailed = QStringLiteral("حذف لیست ناموفق بود");
inline const QString listAddWorkFailed = QStringLiteral("افزودن اثر ناموفق بود");
inline const QString listRemoveWorkFailed = QStringLiteral("حذف اثر از لیست ناموفق بود");
inline const QString listDetailFailed = QStringLiteral("جزئیات لیست دریافت نشد");
// playback settings: the note under the heading, then the six groups with their options
inline const QString playsetNote = QStringLiteral("هر تغییر به\u200Cصورت خودکار ذخیره می\u200Cشود.");
inline const QString playsetQuality = QStringLiteral("کیفیت پخش پیش\u200Cفرض");
inline const QString playsetSize = QStringLiteral("اندازه زیرنویس");
inline const QString playsetColor = QStringLiteral("رنگ زیرنویس");
inline const QString playsetBackground = QStringLiteral("رنگ زمینه زیرنویس");
inline const QString playsetSpacing = QStringLiteral("فاصله زیرنویس از پایین تصویر");
inline const QString playsetType = QStringLiteral("نوع نمایش زیرنویس");
inline const QString playsetSizeSmall = QStringLiteral("کوچک");
inline const QString playsetMedium = QStringLiteral("متوسط");
inline const QString playsetSizeLarge = QStringLiteral("بزرگ");
inline const QString playsetSizeHuge = QStringLiteral("خیلی بزرگ");
inline const QString playsetWhite = QStringLiteral("سفید");
inline const QString playsetYellow = QStringLiteral("زرد");
inline const QString playsetCyan = QStringLiteral("نیلی");
inline const QString playsetGreen = QStringLiteral("سبز");
inline const QString playsetNoBackground = QStringLiteral("بی\u200Cرنگ");
inline const QString playsetDimBackground = QStringLiteral("تیره کمرنگ");
inline const QString playsetBlack = QStringLiteral("مشکی");
inline const QString playsetDefault = QStringLiteral("پیش\u200Cفرض");
inline const QString playsetLow = QStringLiteral("کم");
inline const QString playsetHigh = QStringLiteral("زیاد");
inline const QString playsetPlain = QStringLiteral("ساده");
inline const QString playsetOutline = QStringLiteral("دورخط");
inline const QString playsetShadow = QStringLiteral("سایه");
inline const QString playsetRaised = QStringLiteral("برجسته");
inline const QString playsetDepressed = QStringLiteral("فرورفته");
inline const QString playsetSelectedMark = QStringLiteral("✓ ");
// payments and content requests
inline const QString paymentAmountSuffix = QStringLiteral(" تومان");
inline const QString rowBullet = QStringLiteral("  •  ");
inline const QString requestDialogTitle = QStringLiteral("درخواست جدید");
inline const QString requestTitleLabel = QStringLiteral("عنوان");
inline const QString requestSearchImdb = QStringLiteral("جست\u200Cوجو در IMDb");
inline const QString requestSearchingImdb = QStringLiteral("در حال جست\u200Cوجو…");
inline const QString requestChosenPrefix = QStringLiteral("انتخاب شد: ");
inline const QString requestNoteLabel = QStringLiteral("توضیحات");
inline const QString requestSend = QStringLiteral("ارسال");
inline const QString imdbNoResult = QStringLiteral("نتیجه\u200Cای در IMDb پیدا نشد.");
inline const QString requestTitleTooShort = QStringLiteral("عنوان درخواست را وارد کنید.");
inline const QString requestFiled = QStringLiteral("درخواست شما ثبت شد و در صف بررسی قرار گرفت.");
inline const QString requestSendFailed = QStringLiteral("ارسال ناموفق بود. دوباره تلاش کنید.");
// support tickets
inline const QString ticketStatusOpen = QStringLiteral("باز");
inline const QString ticketStatusClosed = QStringLiteral("بسته");
inline const QString ticketCategoryTechnical = QStringLiteral("پشتیبانی فنی");
inline const QString ticketCategoryBilling = QStringLiteral("مالی");
inline const QString ticketsHeading = QStringLiteral("تیکت\u200Cهای شما");
inline const QString ticketsCountSuffix = QStringLiteral(" تیکت");
inline const QString ticketsEmpty = QStringLiteral("هنوز تیکتی ثبت نشده است.");
inline const QString ticketsNoSelection = QStringLiteral("یک تیکت را انتخاب کنید تا مکالمهٔ آن نمایش داده شود.");
inline const QString ticketNumberPrefix = QStringLiteral("شماره #");
inline const QString ticketIdSeparator = QStringLiteral("  |  #");
inline const QString ticketClosedNote = QStringLiteral("این تیکت بسته شده و امکان پاسخگویی ندارد.");
inline const QString ticketReplySend = QStringLiteral("ارسال پاسخ");
inline const QString ticketReplyHint = QStringLiteral("پاسخ شما");
inline const QString ticketNew = QStringLiteral("ثبت تیکت جدید");
inline const QString ticketSubjectHint = QStringLiteral("عنوان تیکت");
inline const QString ticketDepartment = QStringLiteral("دپارتمان");
inline const QString ticketMessageHint = QStringLiteral("متن پیام");
inline const QString ticketSubmit = QStringLiteral("ارسال تیکت");
inline const QString ticketDetailFailed = QStringLiteral("جزئیات تیکت دریافت نشد.");
inline const QString ticketReplyFailed = QStringLiteral("پاسخ ارسال نشد؛ دوباره تلاش کنید.");
inline const QString ticketCreated = QStringLiteral("تیکت ثبت شد.");
inline const QString ticketFieldsMissing = QStringLiteral("عنوان و متن پیام را وارد کنید.");

// dashboard, subscription gauge and badge
inline const QString dashboardDefaultName = QStringLiteral("کاربر نورولو");
inline const QString dashboardNoInitial = QStringLiteral("؟");
inline const QString dashboardTabOverview = QStringLiteral("نمای کلی");
inline const QString dashboardTabSupport = QStringLiteral("تیکت\u200Cها");
inline const QString dashboardTabTransactions = QStringLiteral("سوابق پرداخت");
inline const QString dashboardTabLists = QStringLiteral("لیست\u200Cها");
inline const QString dashboardTabRequests = QStringLiteral("درخواست\u200Cها");
inline const QString dashboardTabEdit = QStringLiteral("ویرایش اطلاعات");
// The grid's labels keep a plain blank where the tab buttons have a non-joiner.
inline const QString dashboardMenuPurchase = QStringLiteral("خرید اشتراک");
inline const QString dashboardMenuTransactions = QStringLiteral("سوابق خرید");
inline const QString dashboardMenuSupport = QStringLiteral("تیکت ها");
inline const QString dashboardMenuHistory = QStringLiteral("سابقه تماشا");
inline const QString dashboardMenuLists = QStringLiteral("لیست ها");
inline const QString dashboardMenuRequests = QStringLiteral("درخواست ها");
inline const QString dashboardMenuEdit = QStringLiteral("ویرایش اطلاعات");
inline const QString dashboardMenuPlayset = QStringLiteral("تنظیمات پخش آنلاین");
inline const QString dashboardMenuBookmarks = QStringLiteral("نشان\u200Cشده");
inline const QString dashboardExpiryPrefix = QStringLiteral("تاریخ انقضا: ");
inline const QString dashboardUnlimited = QStringLiteral("نامحدود");
inline const QString dashboardSeeAll = QStringLiteral("مشاهده همه");
inline const QString dashboardTicketsLoading = QStringLiteral("در حال دریافت تیکت\u200Cها...");
inline const QString dashboardTicketsEmpty = QStringLiteral("هنوز تیکتی برای نمایش وجود ندارد.");
inline const QString dashboardTicketsCountSuffix = QStringLiteral(" تیکت ثبت شده است.");
inline const QString dashboardBotTitle = QStringLiteral("ربات تلگرام کوروانتا");
inline const QString dashboardInstagramTitle = QStringLiteral("نورولو در اینستاگرام");
inline const QString dashboardTelegramTitle = QStringLiteral("کوروانتا در تلگرام");
inline const QString dashboardLinkFailed = QStringLiteral("باز کردن لینک ممکن نشد.");
inline const QString subscriptionActiveBadge = QStringLiteral("اشتراک شما فعال است");
inline const QString subscriptionInactiveBadge = QStringLiteral("اشتراک شما غیرفعال است");

// --- shell, home and UI kit ---
// home page, rows and grids
inline const QString gridLoadFailed = QStringLiteral("خطا در دریافت اطلاعات");
inline const QString gridEmpty = QStringLiteral("موردی یافت نشد");
inline const QString homeLoadFailed = QStringLiteral("صفحهٔ اصلی بارگیری نشد.");
inline const QString homeRetry = QStringLiteral("تلاش مجدد");
inline const QString rowPrevious = QStringLiteral("قبلی");
inline const QString rowNext = QStringLiteral("بعدی");
inline const QString rowSeeAll = QStringLiteral("مشاهده کل");
inline const QString heroVotesSuffix = QStringLiteral(" رای)");
inline const QString heroGenreJoin = QStringLiteral("، ");
// shell window, rail, header, dialogs and update prompt
inline const QString exitQuestion = QStringLiteral("برای خروج از اپلیکیشن کوروانتا اطمینان دارید؟");
inline const QString dialogYes = QStringLiteral("بله");
inline const QString dialogNo = QStringLiteral("خیر");
inline const QString railHome = QStringLiteral("صفحه اصلی");
inline const QString railArchive = QStringLiteral("آرشیو");
inline const QString railArtists = QStringLiteral("هنرمندان");
inline const QString railHistory = QStringLiteral("سابقه پخش");
inline const QString railLists = QStringLiteral("لیست ها");
inline const QString railDownloads = QStringLiteral("دانلودها");
inline const QString headerCategories = QStringLiteral("دسته بندی ها");
inline const QString headerPurchase = QStringLiteral("خرید اشتراک");
inline const QString railDashboard = QStringLiteral("داشبورد");
inline const QString railDashboardSubtitle = QStringLiteral("حساب کاربری");
inline const QString railSignInCard = QStringLiteral("ورود به حساب");
inline const QString railSignInCardSubtitle = QStringLiteral("ورود یا عضویت");
inline const QString railSignInOrJoin = QStringLiteral("ورود / عضویت");
inline const QString railEasyLogin = QStringLiteral("ورود آسان");
inline const QString playsetTitle = QStringLiteral("تنظیمات پخش");
inline const QString railVersionPrefix = QStringLiteral("نسخه ");
inline const QString updateTitleMandatory = QStringLiteral("به\u200Cروزرسانی لازم است");
inline const QString updateTitleOptional = QStringLiteral("نسخهٔ جدید آماده است");
inline const QString updateLineBefore = QStringLiteral("نسخه جدید ");
inline const QString updateLineAfter = QStringLiteral(" آماده نصب است");
inline const QString updateSizeBefore = QStringLiteral(" (");
inline const QString updateSizeAfter = QStringLiteral(" مگابایت)");
inline const QString percentSign = QStringLiteral("٪");
inline const QString updateInstall = QStringLiteral("دریافت به\u200Cروزرسانی");
inline const QString updateLater = QStringLiteral("بعدا");
inline const QString updateInstallFailed = QStringLiteral("دریافت یا بازکردن نصب\u200Cکننده ناموفق بود");

// --- search ---
inline const QString retryAgain = QStringLiteral("تلاش دوباره");
inline const QString searchDialogTitle = QStringLiteral("جستجوی زنده");
inline const QString searchDialogHint = QStringLiteral("نام فیلم، سریال، بازیگر...");
inline const QString searchClear = QStringLiteral("پاک کردن جست\u200Cوجو");
inline const QString searchFailed = QStringLiteral("جست\u200Cوجو انجام نشد. اتصال اینترنت را بررسی کنید.");
inline const QString searchNoResults = QStringLiteral("نتیجه\u200Cای یافت نشد.");
inline const QString searchMinLength = QStringLiteral("حداقل ۲ کاراکتر وارد کنید.");
inline const QString searchKeyboardPlaceholder = QStringLiteral("جستجو...");
inline const QString searchToEnglish = QStringLiteral("EN");
inline const QString searchToPersian = QStringLiteral("فا");
inline const QString searchSpace = QStringLiteral("فاصله");
inline const QString searchSearching = QStringLiteral("در حال جستجو...");
inline const QString searchResults = QStringLiteral("نتایج");

// --- archive ---
inline const QString archiveLoadFailed = QStringLiteral("ارتباط با سرور برقرار نشد. دوباره تلاش کنید.");
inline const QString archiveRangesInvalid = QStringLiteral("بازهٔ سال یا امتیاز معتبر نیست");
inline const QString archiveBack = QStringLiteral("برگشت");
inline const QString archiveTypeCategories = QStringLiteral("نوع: دسته بندی ها");
inline const QString archiveAll = QStringLiteral("همه");
inline const QString archiveSortPrefix = QStringLiteral("مرتب\u200Cسازی: ");
inline const QString archiveSortTooltip = QStringLiteral("مرتب\u200Cسازی");
inline const QString archiveSortNew = QStringLiteral("جدیدترین");
inline const QString archiveSortModified = QStringLiteral("تازه\u200Cترین تغییرات");
inline const QString archiveSortRelease = QStringLiteral("سال انتشار");
inline const QString archiveSortImdbRate = QStringLiteral("امتیاز IMDb");
inline const QString archiveSortImdbVotes = QStringLiteral("تعداد رأی IMDb");
inline const QString archiveSortSiteRate = QStringLiteral("امتیاز کوروانتا");
inline const QString archiveImdbPrefix = QStringLiteral("امتیاز IMDb: ");
inline const QString archiveImdbAll = QStringLiteral("همه امتیازها");
inline const QString archiveImdbAtLeast = QStringLiteral(" به بالا");
inline const QString archiveImdb7 = QStringLiteral("۷ به بالا");
inline const QString archiveImdb8 = QStringLiteral("۸ به بالا");
inline const QString archiveImdb9 = QStringLiteral("۹ به بالا");
inline const QString archiveAdvanced = QStringLiteral("فیلتر پیشرفته");
inline const QString archiveClearAll = QStringLiteral("حذف همه فیلترها");
inline const QString archiveMovieGenre = QStringLiteral("ژانر فیلم");
inline const QString archiveCountry = QStringLiteral("کشور");
inline const QString archiveYearRange = QStringLiteral("بازهٔ سال انتشار");
inline const QString archiveFromYear = QStringLiteral("از سال");
inline const QString archiveToYear = QStringLiteral("تا سال");
inline const QString archiveImdbRange = QStringLiteral("بازهٔ امتیاز IMDb");
inline const QString archiveFromImdb = QStringLiteral("از امتیاز");
inline const QString archiveToImdb = QStringLiteral("تا امتیاز");
inline const QString archiveApply = QStringLiteral("اعمال فیلتر");
inline const QString archiveLoading = QStringLiteral("در حال بارگذاری آرشیو...");
inline const QString archiveLoadingMore = QStringLiteral("در حال بارگذاری موارد بیشتر...");
inline const QString archiveEnd = QStringLiteral("همهٔ نتایج نمایش داده شد.");
inline const QString archiveCategorySuggested = QStringLiteral("پیشنهادی ها");
inline const QString menuTabCategories = QStringLiteral("دسته بندی");
inline const QString menuTabMovies = QStringLiteral("آرشیو فیلم ها");
inline const QString menuTabSeries = QStringLiteral("آرشیو سریال ها");
inline const QString menuTabCountries = QStringLiteral("کشورها");
inline const QString menuTabLanguages = QStringLiteral("زبان ها");
inline const QString menuLoadFailed = QStringLiteral("دسته\u200Cبندی\u200Cها بارگذاری نشد");
inline const QString menuEmpty = QStringLiteral("موردی یافت نشد");
inline const QString menuBoxOffice = QStringLiteral("باکس آفیس");
inline const QString menuTopMovies = QStringLiteral("۲۵۰ فیلم برتر");
inline const QString menuTopSeries = QStringLiteral("۲۵۰ سریال برتر");
inline const QString menuFaq = QStringLiteral("سوالات متداول");

// --- top charts and FAQ ---
inline const QString chartSubtitleBoxOffice = QStringLiteral("پرفروش ترین آثار این هفته در گیشه جهانی");
inline const QString chartSubtitleSeries = QStringLiteral("لیست برترین سریال های جهان از نگاه کاربران");
inline const QString chartSubtitleMovies = QStringLiteral("لیست برترین فیلم های جهان از نگاه کاربران");
inline const QString chartEmpty = QStringLiteral("فعلاً موردی برای نمایش وجود ندارد.");
inline const QString chartMore = QStringLiteral("نمایش بیشتر");
inline const QString chartRefused = QStringLiteral("دریافت فهرست ممکن نشد.");
inline const QString faqEmpty = QStringLiteral("سوالی برای نمایش وجود ندارد");

// --- artists ---
inline const QString artistsSearchHint = QStringLiteral("جستجوی هنرمند");
inline const QString artistsCareerAny = QStringLiteral("نوع");
inline const QString artistsCareerActor = QStringLiteral("بازیگر");
inline const QString artistsCareerDirector = QStringLiteral("کارگردان");
inline const QString artistsCareerWriter = QStringLiteral("نویسنده");
inline const QString artistsGenderAny = QStringLiteral("جنسیت");
inline const QString artistsGenderMale = QStringLiteral("مرد");
inline const QString artistsGenderFemale = QStringLiteral("زن");
inline const QString artistsCareerSheet = QStringLiteral("نوع هنرمند");
inline const QString artistsGenderSheet = QStringLiteral("جنسیت هنرمند");
inline const QString artistsRefused = QStringLiteral("دریافت هنرمندان ناموفق بود.");
inline const QString artistsLoadingMore = QStringLiteral("در حال بارگیری بیشتر...");
inline const QString artistsShowMore = QStringLiteral("نمایش هنرمندان بیشتر");
inline const QString artistsLoading = QStringLiteral("در حال بارگذاری هنرمندان…");
inline const QString artistLoading = QStringLiteral("در حال بارگذاری اطلاعات هنرمند…");
inline const QString artistNotReceived = QStringLiteral("اطلاعات هنرمند دریافت نشد");
inline const QString artistShowArchive = QStringLiteral("نمایش آرشیو آثار");
inline const QString artistCareers = QStringLiteral("حرفه");
inline const QString artistBirth = QStringLiteral("تاریخ تولد");
inline const QString artistBirthPlace = QStringLiteral("محل تولد");
inline const QString artistAge = QStringLiteral("سن");
inline const QString artistDeath = QStringLiteral("تاریخ درگذشت");
inline const QString artistGender = QStringLiteral("جنسیت");
inline const QString artistFactSeparator = QStringLiteral(": ");
inline const QString artistCareerJoiner = QStringLiteral("، ");
inline const QString artistBiography = QStringLiteral("زندگینامه");
inline const QString artistWorks = QStringLiteral("آثار هنرمند");
inline const QString artistArchiveLink = QStringLiteral("نمایش آرشیو");
inline const QString artistWorksLoading = QStringLiteral("در حال بارگذاری آثار…");
inline const QString artistWorksFailed = QStringLiteral("بارگذاری آثار ناموفق بود. تلاش دوباره");
inline const QString artistWorksMore = QStringLiteral("نمایش آثار بیشتر");
inline const QString artistNoWorks = QStringLiteral("هنوز فیلم یا سریالی از این هنرمند در کوروانتا ثبت نشده است.");
inline const QString artistArchiveTitlePrefix = QStringLiteral("آرشیو بازیگر: ");

// --- watch history and watchlist ---
inline const QString historyTitle = QStringLiteral("سابقه تماشا");
inline const QString historyLoading = QStringLiteral("در حال دریافت ادامه تماشا...");
inline const QString historyEmpty = QStringLiteral("هنوز چیزی تماشا نکرده\u200Cاید");
inline const QString historyContinue = QStringLiteral("ادامه تماشا");
inline const QString historySeasonPrefix = QStringLiteral("فصل ");
inline const QString historyEpisodeJoin = QStringLiteral(" · قسمت ");
inline const QString historyWideEpisodeJoin = QStringLiteral(" • قسمت ");
inline const QString historyRemoveTitle = QStringLiteral("حذف از ادامه تماشا");
inline const QString historyDialogRemove = QStringLiteral("حذف از سابقه پخش");
inline const QString historyQuoteOpen = QStringLiteral("«");
inline const QString historyEpisodeQuestionSeason = QStringLiteral("» — فصل ");
inline const QString historyEpisodeQuestionEpisode = QStringLiteral(" قسمت ");
inline const QString historyEpisodeQuestionEnd = QStringLiteral(" از ادامه تماشا حذف شود؟");
inline const QString historyFilmQuestionEnd = QStringLiteral("» از ادامه تماشا حذف شود؟");
inline const QString historyRemoveAllEpisodes = QStringLiteral("حذف همهٔ قسمت\u200Cهای این سریال");
inline const QString historyRemoveEpisode = QStringLiteral("حذف این قسمت");
inline const QString historyRemove = QStringLiteral("حذف");
inline const QString historyRemoved = QStringLiteral("از ادامه تماشا حذف شد.");
inline const QString historyRemoveFailed = QStringLiteral("حذف انجام نشد؛ اتصال اینترنت را بررسی کنید.");
inline const QString watchlistTitle = QStringLiteral("نشان شده");
inline const QString watchlistEmpty = QStringLiteral("لیست شما خالی است");

// --- player ---
inline const QString captionPresetReadable = QStringLiteral("خوانا");
inline const QString captionPresetCinema = QStringLiteral("سینمایی");
inline const QString captionPresetContrast = QStringLiteral("کنتراست بالا");
inline const QString captionPresetMinimal = QStringLiteral("مینیمال");
inline const QString captionPresetAccount = QStringLiteral("تنظیمات حساب");
inline const QString captionPresetCustom = QStringLiteral("سفارشی");
inline const QString captionFontIranSans = QStringLiteral("ایران\u200Cسنس");
inline const QString captionFontIranYekan = QStringLiteral("ایران\u200Cیکان");
inline const QString captionEdgeOutline = QStringLiteral("دورخط");
inline const QString captionEdgeShadow = QStringLiteral("سایه");
inline const QString captionEdgeBoth = QStringLiteral("دورخط و سایه");
inline const QString captionEdgeNone = QStringLiteral("بدون حاشیه");
inline const QString languageNamePersian = QStringLiteral("فارسی");
inline const QString languageNameEnglish = QStringLiteral("انگلیسی");
inline const QString languageNameArabic = QStringLiteral("عربی");
inline const QString languageNameFrench = QStringLiteral("فرانسوی");
inline const QString languageNameGerman = QStringLiteral("آلمانی");
inline const QString languageNameRussian = QStringLiteral("روسی");
inline const QString languageNameTurkish = QStringLiteral("ترکی");
inline const QString languageNameJapanese = QStringLiteral("ژاپنی");
inline const QString languageNameKorean = QStringLiteral("کره\u200Cای");
inline const QString languageNameChinese = QStringLiteral("چینی");
inline const QString playerSwitchFailed = QStringLiteral("این نسخه آمادهٔ پخش نشد؛ پخش قبلی ادامه دارد.");
inline const QString playerMissingUrl = QStringLiteral("لینک پخش موجود نیست.");
inline const QString playerLoadFailed = QStringLiteral("خطا در بارگذاری ویدئو");
inline const QString playerAccessDeniedPrefix = QStringLiteral("سرور پخش دسترسی به این لینک را نداد (");
inline const QString playerAccessDeniedSuffix = QStringLiteral("). وضعیت ورود و اشتراک را بررسی کنید.");
inline const QString playerFileNotFound = QStringLiteral("فایل ویدئو روی سرور پخش پیدا نشد (404).");
inline const QString playerTooManyRequests = QStringLiteral("تعداد درخواست به سرور پخش زیاد است (429)؛ کمی بعد تلاش کنید.");
inline const QString playerServerDownPrefix = QStringLiteral("سرور پخش موقتاً پاسخگو نیست (");
inline const QString playerTimeout = QStringLiteral("زمان اتصال به سرور پخش تمام شد. اینترنت یا VPN را بررسی کنید.");
inline const QString playerUnreachable = QStringLiteral("دسترسی به سرور پخش ممکن نیست. اینترنت یا VPN را بررسی کنید.");
inline const QString playerUnknownFormat = QStringLiteral("فرمت فایل پخش شناخته نشد.");
inline const QString playerNoAnswer = QStringLiteral("پاسخی از سرور پخش دریافت نشد. اتصال اینترنت را بررسی کنید.");
// playback gate
inline const QString gateProgress = QStringLiteral("در حال دریافت لینک پخش...");
inline const QString gateNoStream = QStringLiteral("لینک پخش برای این عنوان در دسترس نیست.");
inline const QString playStartFailed = QStringLiteral("خطا در شروع پخش؛ لطفاً دوباره تلاش کنید.");
inline const QString gateSignInNotConfirmed = QStringLiteral("ورود تأیید نشد. لطفاً دوباره تلاش کنید.");
inline const QString gateSubscriptionNotActive = QStringLiteral("اشتراک هنوز برای پخش فعال نشده است. کمی بعد دوباره تلاش کنید.");
inline const QString gateSignInTitle = QStringLiteral("ورود به حساب");
inline const QString gateSignInText = QStringLiteral("برای پخش این محتوا ابتدا وارد حساب کاربری‌تان شوید.");
inline const QString gateSignInAccept = QStringLiteral("ورود / ثبت‌نام");
inline const QString gateSubscriptionTitle = QStringLiteral("خرید اشتراک");
inline const QString gateSubscriptionText = QStringLiteral("برای پخش این محتوا باید اشتراک فعال داشته باشید.");
inline const QString gateSubscriptionAccept = QStringLiteral("مشاهدهٔ اشتراک‌ها");
inline const QString gateLater = QStringLiteral("بعداً");
// controls, panels and the appearance panel
inline const QString playerBack = QStringLiteral("بازگشت");
inline const QString playerSeekBack = QStringLiteral("۱۰ ثانیه عقب");
inline const QString playerPlayPause = QStringLiteral("پخش / مکث");
inline const QString playerSeekForward = QStringLiteral("۱۰ ثانیه جلو");
inline const QString playerSpeed = QStringLiteral("سرعت پخش");
inline const QString playerQuality = QStringLiteral("کیفیت");
inline const QString playerLanguage = QStringLiteral("زبان و صدای فیلم");
inline const QString playerVolume = QStringLiteral("بلندی صدا");
inline const QString playerSubtitles = QStringLiteral("زیرنویس");
inline const QString playerPictureSize = QStringLiteral("اندازهٔ تصویر");
inline const QString playerLeaveFullscreen = QStringLiteral("خروج از تمام صفحه");
inline const QString playerFullscreen = QStringLiteral("تمام صفحه");
inline const QString playerRetry = QStringLiteral("تلاش دوباره");
inline const QString playerOpenInBrowser = QStringLiteral("باز کردن لینک در مرورگر");
inline const QString playerPreparing = QStringLiteral("در حال آماده‌سازی پخش…");
inline const QString playerPreparingNewVersion = QStringLiteral("در حال آماده‌سازی نسخهٔ جدید…");
inline const QString playerBackToSubtitleMenu = QStringLiteral("بازگشت به منوی زیرنویس");
inline const QString playerCloseMenu = QStringLiteral("بستن منو");
inline const QString playerSubtitleTools = QStringLiteral("ابزارهای زیرنویس");
inline const QString playerAddSrt = QStringLiteral("افزودن فایل SRT");
inline const QString playerAddSrtHint = QStringLiteral("انتخاب فایل از این دستگاه");
inline const QString playerAppearance = QStringLiteral("ظاهر زیرنویس");
inline const QString playerAppearanceHint = QStringLiteral("فونت، اندازه، رنگ و پس‌زمینه");
inline const QString playerAdjustPosition = QStringLiteral("تنظیم جای زیرنویس");
inline const QString playerFilmSubtitles = QStringLiteral("زیرنویس‌های فیلم");
inline const QString playerSubtitlesOff = QStringLiteral("خاموش");
inline const QString playerNoSeparateSubtitles = QStringLiteral("این نسخه زیرنویس جداگانه ندارد.");
inline const QString playerSubtitleFallback = QStringLiteral("زیرنویس ");
inline const QString playerAddedSrtFiles = QStringLiteral("فایل‌های SRT افزوده‌شده");
inline const QString playerQualityTitle = QStringLiteral("کیفیت تصویر");
inline const QString playerAudioFallback = QStringLiteral("صدای ");
inline const QString playerDubbedVersion = QStringLiteral("نسخهٔ دوبلهٔ فارسی");
inline const QString playerOriginalVersion = QStringLiteral("نسخهٔ زبان اصلی");
inline const QString playerVolumeLabel = QStringLiteral("بلندی صدا: ");
inline const QString playerMute = QStringLiteral("قطع صدا");
inline const QString playerUnmute = QStringLiteral("وصل صدا");
inline const QString playerPositionTitle = QStringLiteral("جای زیرنویس");
inline const QString playerPositionLabel = QStringLiteral("ارتفاع زیرنویس از پایین: ");
inline const QString playerResetPosition = QStringLiteral("بازنشانی جای زیرنویس");
inline const QString playerCloseAppearance = QStringLiteral("بستن تنظیمات زیرنویس");
inline const QString playerPreview = QStringLiteral("پیش‌نمایش");
inline const QString playerFontAndSize = QStringLiteral("فونت و اندازه");
inline const QString playerPresetLabel = QStringLiteral("حالت آماده");
inline const QString playerFontLabel = QStringLiteral("فونت");
inline const QString playerTextSizeLabel = QStringLiteral("اندازهٔ متن: ");
inline const QString playerColourAndBackground = QStringLiteral("رنگ و پس‌زمینه");
inline const QString playerTextColour = QStringLiteral("رنگ متن");
inline const QString playerBackgroundColour = QStringLiteral("رنگ پس‌زمینه");
inline const QString playerBackgroundOpacityLabel = QStringLiteral("پوشش پس‌زمینه: ");
inline const QString playerEdgeAndPosition = QStringLiteral("حاشیه و جای زیرنویس");
inline const QString playerFileStyle = QStringLiteral("قالب فایل");
inline const QString playerKeepAssStyle = QStringLiteral("حفظ قالب اصلی فایل ASS");
inline const QString playerKeepAssHelp = QStringLiteral("با فعال‌کردن این گزینه، فونت و رنگ خود فایل ASS حفظ می‌شود.");
inline const QString playerBurnedInHelp = QStringLiteral("زیرنویس چسبیده به تصویر فیلم با این تنظیمات تغییر نمی‌کند.");
inline const QString playerTextSwatchPrefix = QStringLiteral("متن: ");
inline const QString playerBackgroundSwatchPrefix = QStringLiteral("زمینه: ");
inline const QString playerCustomTextColour = QStringLiteral("رنگ دلخواه متن");
inline const QString playerCustomBackgroundColour = QStringLiteral("رنگ دلخواه پس‌زمینه");
inline const QString playerCustomColour = QStringLiteral("رنگ دلخواه");
inline const QString playerRed = QStringLiteral("قرمز");
inline const QString playerGreen = QStringLiteral("سبز");
inline const QString playerBlue = QStringLiteral("آبی");
inline const QString playerCancel = QStringLiteral("لغو");
inline const QString playerPickColour = QStringLiteral("انتخاب رنگ");
inline const QString playerPreviewSample = QStringLiteral("سلام! این یک نمونهٔ زیرنویس فارسی است.");
inline const QString playerSwatchWhite = QStringLiteral("سفید");
inline const QString playerSwatchCream = QStringLiteral("کرم");
inline const QString playerSwatchYellow = QStringLiteral("زرد");
inline const QString playerSwatchLightBlue = QStringLiteral("آبی روشن");
inline const QString playerSwatchLightGreen = QStringLiteral("سبز روشن");
inline const QString playerSwatchPink = QStringLiteral("صورتی");
inline const QString playerSwatchBlack = QStringLiteral("مشکی");
inline const QString playerSwatchNoBackground = QStringLiteral("بدون پس‌زمینه");
inline const QString playerSwatchDarkGrey = QStringLiteral("خاکستری تیره");
inline const QString playerSwatchNavy = QStringLiteral("سرمه‌ای");
inline const QString playerSwatchDarkPurple = QStringLiteral("بنفش تیره");
inline const QString subtitleLoadFailed = QStringLiteral("بارگذاری زیرنویس ناموفق بود.");
inline const QString audioChangeFailed = QStringLiteral("تغییر صدای فیلم ناموفق بود.");
inline const QString srtFileTypeRefused = QStringLiteral("فقط فایل با پسوند SRT قابل افزودن است.");
inline const QString srtTooLarge = QStringLiteral("حجم فایل SRT باید حداکثر ۴ مگابایت باشد.");
inline const QString srtInvalid = QStringLiteral("این فایل زیرنویس SRT معتبری ندارد.");
inline const QString srtReadFailed = QStringLiteral("فایل زیرنویس خوانده نشد.");
inline const QString srtOpenFailed = QStringLiteral("باز کردن فایل زیرنویس ناموفق بود.");
inline const QString localSubtitlePrefix = QStringLiteral("فایل محلی: ");
inline const QString srtDialogTitle = QStringLiteral("انتخاب فایل زیرنویس SRT");

// --- downloads and update ---
inline const QString updateUrlInvalid = QStringLiteral("آدرس به\u200Cروزرسانی معتبر نیست");
inline const QString updateFileTypeInvalid = QStringLiteral("نوع فایل به\u200Cروزرسانی معتبر نیست");

// Download manager: failure texts by kind of failure and by status (status texts are split
// around the status number).
inline const QString downloadFailed = QStringLiteral("دانلود ناموفق بود.");
inline const QString downloadConnectTimeout = QStringLiteral("اتصال به سرور دانلود برقرار نشد (زمان اتصال تمام شد). اینترنت یا VPN را بررسی کنید.");
inline const QString downloadReceiveTimeout = QStringLiteral("داده‌ای از سرور دانلود دریافت نشد (قطع یا کند شدن اتصال). «ادامه دانلود» را بزنید.");
inline const QString downloadBadCertificate = QStringLiteral("اتصال امن دانلود برقرار نشد.");
inline const QString downloadConnectionLost = QStringLiteral("ارتباط با سرور دانلود قطع شد. اینترنت یا VPN را بررسی کنید.");
inline const QString downloadAccessDeniedPrefix = QStringLiteral("دسترسی دانلود ندارید (");
inline const QString downloadAccessDeniedSuffix = QStringLiteral("). وضعیت ورود و اشتراک را بررسی کنید.");
inline const QString downloadNotFound = QStringLiteral("فایل روی سرور دانلود پیدا نشد (404).");
inline const QString downloadTooManyRequests = QStringLiteral("تعداد درخواست زیاد است (429)؛ کمی بعد دوباره تلاش کنید.");
inline const QString downloadBadAnswerPrefix = QStringLiteral("پاسخ نامعتبر از سرور دانلود (HTTP ");
inline const QString downloadBadAnswerSuffix = QStringLiteral(").");
inline const QString downloadServerDownPrefix = QStringLiteral("سرور دانلود پاسخگو نیست (");
inline const QString downloadServerDownSuffix = QStringLiteral(").");
inline const QString downloadNoPermission = QStringLiteral("دسترسی لازم برای ذخیره فایل در این مسیر وجود ندارد.");
inline const QString downloadNoSpace = QStringLiteral("فضای کافی برای دانلود ندارید.");
inline const QString downloadSaveFailed = QStringLiteral("خطا در ذخیره فایل دانلود.");
// Download method sheet and its notices.
inline const QString methodSheetTitle = QStringLiteral("انتخاب روش دانلود");
inline const QString methodBuiltIn = QStringLiteral("دانلود توسط Norvelo");
inline const QString methodIdm = QStringLiteral("دانلود توسط IDM");
inline const QString methodBrowser = QStringLiteral("دانلود توسط مرورگر");
inline const QString methodCopy = QStringLiteral("کپی لینک دانلود");
inline const QString queuedManySuffix = QStringLiteral(" مورد به صف دانلود اضافه شد");
inline const QString queuedOne = QStringLiteral("به صف دانلود اضافه شد");
inline const QString idmSentOne = QStringLiteral("لینک به IDM ارسال شد.");
inline const QString idmSentPrefix = QStringLiteral("ارسال ");
inline const QString idmSentSuffix = QStringLiteral(" لینک به IDM انجام شد.");
inline const QString idmMissing = QStringLiteral("IDM نصب نیست؛ لینک در مرورگر باز شد.");
inline const QString sheetCopied = QStringLiteral("کپی شد");
// Downloads page.
inline const QString downloadsNone = QStringLiteral("هنوز دانلودی شروع نشده است.");
inline const QString downloadsCompletedSuffix = QStringLiteral(" دانلود تکمیل شده • ");
inline const QString downloadsStoppedSuffix = QStringLiteral(" متوقف");
inline const QString downloadsSpeedPrefix = QStringLiteral(" • سرعت کل ");
inline const QString downloadsFolderLabel = QStringLiteral("مسیر ذخیره دانلودهای داخلی");
inline const QString downloadsChangeFolder = QStringLiteral("تغییر مسیر");
inline const QString downloadsOpenFolder = QStringLiteral("باز کردن پوشه");
inline const QString downloadsFilterAll = QStringLiteral("همه");
inline const QString downloadsFilterActive = QStringLiteral("در حال دانلود");
inline const QString downloadsFilterCompleted = QStringLiteral("دانلود شده");
inline const QString downloadsFilterStopped = QStringLiteral("متوقف شده");
inline const QString downloadsEmptyTitle = QStringLiteral("دانلودی وجود ندارد");
inline const QString downloadsEmptyHint = QStringLiteral("از بخش دانلود در صفحه عنوان‌ها، آیتم جدید اضافه کنید.");
inline const QString downloadStatusCompleted = QStringLiteral("دانلود شده");
inline const QString downloadStatusActive = QStringLiteral("در حال دانلود");
inline const QString downloadStatusPaused = QStringLiteral("متوقف شده");
inline const QString downloadStatusFailed = QStringLiteral("ناموفق");
inline const QString downloadOpenFile = QStringLiteral("باز کردن فایل");
inline const QString downloadPause = QStringLiteral("توقف");
inline const QString downloadResume = QStringLiteral("ادامه دانلود");
inline const QString downloadRestart = QStringLiteral("شروع دوباره");
inline const QString downloadShowInFolder = QStringLiteral("نمایش در پوشه");
inline const QString downloadRemove = QStringLiteral("حذف");
inline const QString downloadConnecting = QStringLiteral("در حال اتصال...");
inline const QString downloadRemainingSuffix = QStringLiteral(" مانده");
inline const QString downloadInQueue = QStringLiteral("در صف");
inline const QString downloadRemoveTitle = QStringLiteral("حذف دانلود");
inline const QString downloadRemoveTextPrefix = QStringLiteral("«");
inline const QString downloadRemoveTextSuffix = QStringLiteral("» از فهرست دانلودها حذف شود؟");
inline const QString downloadCancel = QStringLiteral("انصراف");
inline const QString downloadFolderDialogTitle = QStringLiteral("تغییر مسیر دانلود");
inline const QString downloadFolderField = QStringLiteral("مسیر پوشه");
inline const QString downloadFolderSave = QStringLiteral("ذخیره");
inline const QString downloadFolderFailed = QStringLiteral("امکان ذخیره در این مسیر وجود ندارد");
// Remaining-time words.
inline const QString etaSeconds = QStringLiteral(" ثانیه");
inline const QString etaMinutes = QStringLiteral(" دقیقه");
inline const QString etaHours = QStringLiteral(" ساعت");
inline const QString etaAnd = QStringLiteral(" و ");

} // namespace Texts
