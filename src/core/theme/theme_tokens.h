#pragma once

#include <QRgb>

// The views' colours, corner radii and type sizes: AppTheme.name in QML (tools/gen-theme-tokens.py
// makes each token a constant property of AppTheme), ThemeTokens::name in C++. A view writes no
// colour of its own; a new shade joins this table under a name for its role.
#define QV_COLOR(name, argb) inline constexpr QRgb name = argb
#define QV_SIZE(name, px) inline constexpr int name = px

namespace ThemeTokens
{

// One line a token: tools/gen-theme-tokens.py reads them so.
// clang-format off

// White and black at an opacity: text, hairlines, washes and scrims over any surface.
QV_COLOR(black, 0xFF000000);
QV_COLOR(black12, 0x1F000000);
QV_COLOR(black14, 0x23000000);
QV_COLOR(black40, 0x66000000);
QV_COLOR(black45, 0x73000000);
QV_COLOR(black54, 0x8A000000);
QV_COLOR(black55, 0x8C000000);
QV_COLOR(black60, 0x99000000);
QV_COLOR(black67, 0xAA000000);
QV_COLOR(black70, 0xB2000000);
QV_COLOR(black72, 0xB8000000);
QV_COLOR(black80, 0xCC000000);
QV_COLOR(black82, 0xD1000000);
QV_COLOR(black85, 0xD9000000);
QV_COLOR(black90, 0xE6000000);
QV_COLOR(white, 0xFFFFFFFF);
QV_COLOR(white03, 0x08FFFFFF);
QV_COLOR(white04, 0x0AFFFFFF);
QV_COLOR(white05, 0x0DFFFFFF);
QV_COLOR(white06, 0x0FFFFFFF);
QV_COLOR(white07, 0x12FFFFFF);
QV_COLOR(white08, 0x14FFFFFF);
QV_COLOR(white10, 0x1AFFFFFF);
QV_COLOR(white12, 0x1FFFFFFF);
QV_COLOR(white14, 0x24FFFFFF);
QV_COLOR(white15, 0x26FFFFFF);
QV_COLOR(white18, 0x2EFFFFFF);
QV_COLOR(white20, 0x33FFFFFF);
QV_COLOR(white25, 0x40FFFFFF);
QV_COLOR(white28, 0x47FFFFFF);
QV_COLOR(white35, 0x59FFFFFF);
QV_COLOR(white38, 0x61FFFFFF);
QV_COLOR(white40, 0x66FFFFFF);
QV_COLOR(white45, 0x73FFFFFF);
QV_COLOR(white50, 0x80FFFFFF);
QV_COLOR(white55, 0x8CFFFFFF);
QV_COLOR(white60, 0x99FFFFFF);
QV_COLOR(white65, 0xA6FFFFFF);
QV_COLOR(white70, 0xB2FFFFFF);
QV_COLOR(white75, 0xBFFFFFFF);
QV_COLOR(white78, 0xC7FFFFFF);
QV_COLOR(white80, 0xCCFFFFFF);
QV_COLOR(white85, 0xD9FFFFFF);

// The accent at an opacity: selected fills and glows.
QV_COLOR(accent08, 0x14F5AD11);
QV_COLOR(accent10, 0x1AF5AD11);
QV_COLOR(accent12, 0x1FF5AD11);
QV_COLOR(accent15, 0x26F5AD11);
QV_COLOR(accent16, 0x29F5AD11);
QV_COLOR(accent18, 0x2EF5AD11);
QV_COLOR(accent50, 0x80F5AD11);

// The page colour at an opacity: fades into the page.
QV_COLOR(background08, 0x14050608);
QV_COLOR(background12, 0x1F050608);
QV_COLOR(background45, 0x73050608);
QV_COLOR(background55, 0x8C050608);
QV_COLOR(background67, 0xAB050608);
QV_COLOR(background80, 0xCC050608);
QV_COLOR(background85, 0xD9050608);
QV_COLOR(background87, 0xDE050608);
QV_COLOR(background92, 0xEB050608);
QV_COLOR(background96, 0xF5050608);

// Shared by several screens.
QV_COLOR(cardFill, 0xFF101418);
QV_COLOR(errorSoft, 0xFFFFB4AB);
QV_COLOR(errorText, 0xFFFF6B6B);
QV_COLOR(fieldFill, 0xFF0F1014);
QV_COLOR(panelFill, 0xFF141920);
QV_COLOR(retryButtonFill, 0xFF15171C);
QV_COLOR(textMuted, 0xFF9AA3AE);
QV_COLOR(textSoft, 0xFFC9D0D8);
QV_COLOR(textSubtle, 0xFF8F9CAB);

// The account pages.
QV_COLOR(accountBorder18, 0xFF262E38);
QV_COLOR(accountBorder18Alt, 0xFF252E38);
QV_COLOR(accountBorder20, 0xFF2A323D);
QV_COLOR(accountOutline, 0xFF39414C);
QV_COLOR(accountBorderAmber26, 0xFF6B4E1A);
QV_COLOR(accountBorderAmber33, 0xFF8A6A1E);
QV_COLOR(accountBorderAmber41, 0xFFAF7C20);
QV_COLOR(accountBorderAmber51, 0xFFE3A322);
QV_COLOR(accountBorderRose35, 0xFF773B45);
QV_COLOR(accountFill7, 0xFF0D1117);
QV_COLOR(accountFill9, 0xFF10151D);
QV_COLOR(accountFill10, 0xFF12171F);
QV_COLOR(accountFill11, 0xFF151B23);
QV_COLOR(accountFill13, 0xFF18202B);
QV_COLOR(accountFill14, 0xFF1A212B);
QV_COLOR(accountFill23, 0xFF303943);
QV_COLOR(accountFill86, 0xFFD6DCE3);
QV_COLOR(accountFillAmber7, 0xFF1E1707);
QV_COLOR(accountFillAmber10, 0xFF2A1F08);
QV_COLOR(accountFillRed80, 0xFFF6A3AD);
QV_COLOR(accountPlaceholder, 0xFF7D8794);
QV_COLOR(accountText58, 0xFF8A939E);
QV_COLOR(accountText72, 0xFFAEB6C0);

// The artists pages.
QV_COLOR(artistsFill9, 0xFF11171C);
QV_COLOR(artistsFill13, 0xFF1A2229);
QV_COLOR(artistsFill13Alt, 0xFF1B2228);

// The title page.
QV_COLOR(detailBorder18, 0xFF262E37);
QV_COLOR(detailBorder19, 0xFF26303A);
QV_COLOR(detailBorder21, 0xFF2C343D);
QV_COLOR(detailBorder27, 0xFF3A4550);
QV_COLOR(detailBorder38, 0xFF53606E);
QV_COLOR(detailBorder65A35, 0x5999A6B2);
QV_COLOR(detailFill5A80, 0xCC070B10);
QV_COLOR(detailFill6, 0xFF0B0F13);
QV_COLOR(detailFill7A72, 0xB80D1217);
QV_COLOR(detailFill8, 0xFF0F1419);
QV_COLOR(detailFill8A83, 0xD40D151E);
QV_COLOR(detailFill8Alt, 0xFF10151B);
QV_COLOR(detailFill9, 0xFF11161C);
QV_COLOR(detailFill10, 0xFF141A20);
QV_COLOR(detailFill11, 0xFF151B22);
QV_COLOR(detailFill11Alt, 0xFF161C22);
QV_COLOR(detailFill12, 0xFF171D24);
QV_COLOR(detailFill14, 0xFF1B232B);
QV_COLOR(detailFill15, 0xFF1D252E);
QV_COLOR(detailFill19, 0xFF263039);
QV_COLOR(detailFill20, 0xFF253440);
QV_COLOR(detailFill20Alt, 0xFF2A323B);
QV_COLOR(detailFillAmber10, 0xFF2A200B);
QV_COLOR(detailDubbedFill, 0xFF365A99);
QV_COLOR(detailPlaceholder, 0xFF7D8894);
QV_COLOR(detailOnAccent, 0xFF0C1012);
QV_COLOR(detailText10, 0xFF111820);
QV_COLOR(detailText65, 0xFF9AA6B3);
QV_COLOR(detailText73, 0xFFADB8C7);
QV_COLOR(detailText77, 0xFFB8C4D0);
QV_COLOR(detailText77Alt, 0xFFB6C4D5);
QV_COLOR(detailText82, 0xFFBFD8E2);
QV_COLOR(detailText83, 0xFFC9D2DC);
QV_COLOR(detailText90, 0xFFDFE6EE);
QV_COLOR(detailText96, 0xFFF1F4F8);
QV_COLOR(detailTextAmber74, 0xFFFFD27A);
QV_COLOR(detailTextBlue92, 0xFFE2EAF2);

// The downloads page.
QV_COLOR(downloadsDanger, 0xFFFF7777);
QV_COLOR(downloadsDangerWash, 0x26FF7878);
QV_COLOR(downloadsDangerText, 0xFFFFA0A0);

// The poster grids.
QV_COLOR(gridsText, 0xFF9FB0C8);

// The history and watch list.
QV_COLOR(historyDangerBorder, 0xFF8C1D18);
QV_COLOR(historyFill13, 0xFF1C2128);
QV_COLOR(historyDanger, 0xFFB3261E);
QV_COLOR(historyDanger90, 0xE6B3261E);

// The home page.
QV_COLOR(homeBorderA35, 0x59999EA8);
QV_COLOR(homeFill5, 0xFF0B0D10);
QV_COLOR(homeFill6, 0xFF0B0E12);
QV_COLOR(homeFill7A70, 0xB20F1217);
QV_COLOR(homeFill9, 0xFF12161B);
QV_COLOR(homeFill10, 0xFF14181D);
QV_COLOR(homeFill13, 0xFF1B2027);
QV_COLOR(homeFill15, 0xFF20262D);
QV_COLOR(homeFill16, 0xFF222931);
QV_COLOR(homeIcon, 0xFF5B626B);
QV_COLOR(homeText88A78, 0xC7D9DEE6);
QV_COLOR(homeText92, 0xFFE6E8ED);

// The player.
QV_COLOR(playerFill9, 0xFF101720);
QV_COLOR(playerFill15, 0xFF1B2534);
QV_COLOR(playerShade17, 0xFF1E2A3A);
QV_COLOR(playerShade30, 0xFF3A4B5E);

// The search page.
QV_COLOR(searchFill, 0xFF15181C);

// The shell: rail, header and tabs.
QV_COLOR(shellBorder18, 0xFF22303C);
QV_COLOR(shellBorder19, 0xFF24313C);
QV_COLOR(shellFill4, 0xFF080B0E);
QV_COLOR(shellFill5, 0xFF0A0E12);
QV_COLOR(shellFill7, 0xFF111111);
QV_COLOR(shellFill8, 0xFF0D141A);
QV_COLOR(shellFill9, 0xFF10171D);
QV_COLOR(shellFill13, 0xFF17212A);
QV_COLOR(shellFill14, 0xFF182431);
QV_COLOR(shellDivider, 0xFF1B252E);
QV_COLOR(shellFill17, 0xFF1F2B36);
QV_COLOR(shellText59, 0xFF8A96A3);
QV_COLOR(shellText69, 0xFF9DB0C4);

// The live TV pages.
QV_COLOR(taxtvBorder20, 0xFF263442);
QV_COLOR(taxtvBorder20Alt, 0xFF28323E);
QV_COLOR(taxtvBorderRose35, 0xFF7C3642);
QV_COLOR(taxtvFill6, 0xFF0A1016);
QV_COLOR(taxtvFill8, 0xFF0E1419);
QV_COLOR(taxtvFill10, 0xFF201318);
QV_COLOR(taxtvFill13, 0xFF17222D);
QV_COLOR(taxtvFill23, 0xFF2B3A48);
QV_COLOR(taxtvFillAmber45, 0xFFE3A000);
QV_COLOR(taxtvText64, 0xFF9AA4AE);
QV_COLOR(taxtvTextRose87, 0xFFF2C8CE);

// The shared widgets.
QV_COLOR(widgetsText, 0xFFBFC7D5);

// Corner radii, smallest first: tracks and badges, then controls, cards, panels, sheets, dialogs and frames.
QV_SIZE(radiusTrack, 2);
QV_SIZE(radiusTrackWide, 3);
QV_SIZE(radiusTiny, 4);
QV_SIZE(radiusMini, 6);
QV_SIZE(radiusSmall, 8);
QV_SIZE(radiusSmallWide, 9);
QV_SIZE(radiusCompact, 10);
QV_SIZE(radiusCompactWide, 11);
QV_SIZE(radiusControl, 12);
QV_SIZE(radiusControlWide, 13);
QV_SIZE(radiusCard, 14);
QV_SIZE(radiusCardWide, 15);
QV_SIZE(radiusLarge, 16);
QV_SIZE(radiusTile, 17);
QV_SIZE(radiusLargeWide, 18);
QV_SIZE(radiusPanel, 19);
QV_SIZE(radiusSheet, 20);
QV_SIZE(radiusMenu, 22);
QV_SIZE(radiusColumn, 23);
QV_SIZE(radiusDialog, 24);
QV_SIZE(radiusPane, 26);
QV_SIZE(radiusFrame, 28);

// Type sizes in pixels, smallest first.
QV_SIZE(fontMicro, 10);
QV_SIZE(fontTiny, 11);
QV_SIZE(fontSmall, 12);
QV_SIZE(fontNote, 13);
QV_SIZE(fontBody, 14);
QV_SIZE(fontBodyLarge, 15);
QV_SIZE(fontSubtitle, 16);
QV_SIZE(fontSubtitleLarge, 17);
QV_SIZE(fontTitle, 18);
QV_SIZE(fontTitleLarge, 19);
QV_SIZE(fontHeading, 20);
QV_SIZE(fontHeadingLarge, 21);
QV_SIZE(fontHeadline, 22);
QV_SIZE(fontHeadlineLarge, 23);
// Page and screen titles, then the single large figures.
QV_SIZE(fontDisplaySmall, 24);
QV_SIZE(fontDisplay, 25);
QV_SIZE(fontDisplayLarge, 26);
QV_SIZE(fontTitleName, 27);
QV_SIZE(fontTitleNameLarge, 28);
QV_SIZE(fontPersonName, 30);
QV_SIZE(fontGauge, 34);
QV_SIZE(fontChartHeading, 47);

// clang-format on

} // namespace ThemeTokens
