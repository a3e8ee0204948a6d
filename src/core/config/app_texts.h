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

// --- catalogue ---
// Patterns over titles and version labels (lower-cased labels for the four version patterns).
inline const QString downloadPrefixPattern = QStringLiteral("^(دانلود\\s*(فیلم|سریال)|Download\\s+(Movie|Series))\\s+");
inline const QString dubPattern = QStringLiteral("دوبله|\\b(?:dub|dubbed|dubled)\\b");
inline const QString noDubPattern = QStringLiteral("بدون\\s*دوبله|\\b(?:no[ _-]*dub|undubbed)\\b");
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
inline const QString requestStatusPublished = QStringLiteral("منتشر شد");
inline const QString requestStatusRejected = QStringLiteral("رد شد");
inline const QString requestStatusPending = QStringLiteral("در انتظار بررسی");
inline const QString contentRequestNeedsLogin = QStringLiteral("برای ثبت درخواست ابتدا وارد حساب شوید.");
inline const QString contentRequestFailed = QStringLiteral("ثبت درخواست ناموفق بود.");
inline const QString imdbSearchFailed = QStringLiteral("جست\u200Cوجو در IMDb انجام نشد.");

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

// --- downloads and update ---
inline const QString updateUrlInvalid = QStringLiteral("آدرس به\u200Cروزرسانی معتبر نیست");
inline const QString updateFileTypeInvalid = QStringLiteral("نوع فایل به\u200Cروزرسانی معتبر نیست");

} // namespace Texts
