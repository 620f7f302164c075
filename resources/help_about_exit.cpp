// Templates of the help box, the about box and the exit question.
#include <iterator>

#include "resources/control_styles.h"
#include "resources/resource.h"
#include "resources/templates.h"

namespace {

constexpr const wchar_t* kExitText = L"خــروج";  // exit

// Right-to-left embedding and its end, around a line that mixes Persian with Latin words: the
// labels are laid out left to right, so without them a Latin word would break the sentence
// into pieces read in the wrong order.
#define RIGHT_TO_LEFT L"\u202B"
#define END_DIRECTION L"\u202C"

// Eighteen one-line labels, 180 units tall each, so their boxes overlap; every line is drawn
// at the top of its own box.
constexpr DialogControl kHelpControls[] = {
    {ControlClass::Static, -1, kRightLabelStyle, 9, 10, 280, 180,
     L" : "
     L"(" RIGHT_TO_LEFT L" راهــنــمــایـی نــرم افــزار razadi vozida durivov ( مـاشـیـن حـسـاب "
     L"مــجــازی حـقـوق و دسـتـمـزد" END_DIRECTION},  // heading: help for the program, its name and
                                                      // subtitle
    {ControlClass::Static, -1, kRightLabelStyle, 9, 25, 280, 180,
     L"ابتدا بایستی تمام کـادرهـای سـفـیـد موجود بـرروی پنجره ها را با داده های پرسنلی هر شـخـص "
     L"پـر و تنظیم نمـایید"},  // fill every white box with the person's data first
    {ControlClass::Static, -1, kRightLabelStyle, 9, 35, 280, 180,
     L"روی باتونهای ایام ماه کلیک کنید تا پنجره محاسبه گر ورود و خروج روزانه باز شود سپس ساعات "
     L"ورود و خروج"},  // the day buttons open the daily arrival and departure calculator...
    {ControlClass::Static, -1, kRightLabelStyle, 9, 45, 280, 180,
     L"را وارد کنید و باتون محاسبه و انتقال را فشار دهید. این کار باعث میشود تا ساعات کارکرد "
     L"روزانه مشخص گردد"},  // ...type the times and press compute-and-transfer for the day's hours
    {ControlClass::Static, -1, kRightLabelStyle, 9, 55, 280, 180,
     L"بعد از آن برروی دکمه ( عـملیـات محـاسـبـه ) کلیک کرده تا محاسبه حقوق و دستمزد بطور خودکار "
     L"صورت گیرد"},  // then the calculate button computes the month
    {ControlClass::Static, -1, kRightLabelStyle, 9, 65, 280, 180,
     L"نتیجه محاسبات درون کادرهای خالی بعد از اتمام کار برنامه قابل نمایش می باشند که می توان آنها "
     L"را چـــاپ نمود"},  // the results appear in the empty boxes and can be printed
    {ControlClass::Static, -1, kRightLabelStyle, 9, 90, 280, 180,
     L": این برنامه دارای شــــش دکــمــه دیگر با کاربردهای خـاص خودشان می باشند که آنها را توضیح "
     L"مـی دهـیـم"},  // the program has six more buttons, explained below
    {ControlClass::Static, -1, kRightLabelStyle, 9, 105, 280, 180,
     L"دکمه ( مـاشـیـن حـســـاب ) برای بدست آوردن کارکرد روزانه با اطلاعات ورود و خروج پرسنــل می "
     L"باشد"},  // the calculator button
    {ControlClass::Static, -1, kRightLabelStyle, 9, 115, 280, 180,
     L"دکمه ( چـــــــــــــــــــاپ ) برای ارسال خـروجـی برروی چـاپگــر نصب شده درون سیستم عامـل "
     L"می باشد"},  // the print button
    {ControlClass::Static, -1, kRightLabelStyle, 9, 125, 280, 180,
     L"دکمه ( شــــروع مجـــــدد ) برای شـروع مـجـدد مـحـاسـبـات حــقـوق و دسـتـمــزد اشخاص دیـگـر "
     L"می باشد"},  // the restart button
    {ControlClass::Static, -1, kRightLabelStyle, 9, 135, 280, 180,
     L"دکمه ( راهــنـــمــــایــــی ) برای اطلاع رسانی به کاربر از نـحـوه و روش استفاده این نـرم "
     L"افـزار می باشد"},  // the help button
    {ControlClass::Static, -1, kRightLabelStyle, 9, 145, 280, 180,
     L"دکمه ( دربـــــــــــــــــاره ) برای اطـلاع رسـانـی از نسـخه و تـماس با پـدیـدآورنـده این "
     L"نرم افـزار می باشد"},  // the about button
    {ControlClass::Static, -1, kRightLabelStyle, 9, 155, 280, 180,
     RIGHT_TO_LEFT L"دکمه ( خـــــــــــــــــروج ) برای خــارج شدن و یا انـصـراف از خــروج برنامه "
                   L"کاربردی "
                   L"razadi می باشد" END_DIRECTION},  // the exit button
    // Month files: what the form can keep, the two keys, and the command line.
    {ControlClass::Static, -1, kRightLabelStyle, 9, 165, 280, 180,
     L": کادرهای فرم را می‌توان در پرونده ماه نگه داشت و بعدا دوباره "
     L"باز "
     L"کرد"},
    {ControlClass::Static, -1, kRightLabelStyle, 9, 175, 280, 180,
     RIGHT_TO_LEFT L"کلید ( Ctrl+S ) برای ذخیره کادرهای فرم در پرونده ماه "
                   L"می‌باشد" END_DIRECTION},
    {ControlClass::Static, -1, kRightLabelStyle, 9, 185, 280, 180,
     RIGHT_TO_LEFT L"کلید ( Ctrl+O ) برای باز کردن پرونده ماه و پر کردن کادرهای فرم از آن "
                   L"می‌باشد" END_DIRECTION},
    {ControlClass::Static, -1, kRightLabelStyle, 9, 195, 280, 180,
     RIGHT_TO_LEFT L"فرمان ( zeveruv mehr.zeveruv ) برای باز کردن برنامه با فرم پر شده از پرونده "
                   L"ماه "
                   L"می‌باشد" END_DIRECTION},
    {ControlClass::Static, -1, kRightLabelStyle, 9, 205, 280, 180,
     RIGHT_TO_LEFT L"فرمان ( zeveruv --print mehr.zeveruv --output mehr.pdf ) برای نوشتن فیش حقوق "
                   L"بدون پنجره می‌باشد" END_DIRECTION},
    // Frames of the first six lines, and of the others with the close button.
    {ControlClass::Button, -1, kGroupBoxStyle, 5, 1, 290, 78, nullptr},
    {ControlClass::Button, -1, kGroupBoxStyle, 5, 81, 290, 160, nullptr},
    {ControlClass::Button, IDC_HELP_CLOSE, kButtonStyle, 25, 221, 250, 16, kExitText},
};
static_assert(std::size(kHelpControls) == 21);

// Everything else in the about box is painted by its dialog procedure.
constexpr DialogControl kAboutControls[] = {
    {ControlClass::Button, -1, kGroupBoxStyle, 5, 1, 140, 200, nullptr},
    {ControlClass::Button, IDC_ABOUT_CLOSE, kButtonStyle, 30, 208, 90, 16, kExitText},
};

constexpr DialogControl kExitConfirmControls[] = {
    {ControlClass::Static, -1, kLeftLabelStyle, 20, 16, 120, 60,
     L" آیـا مـی خـواهـیـد از بـرنـامـه خـارج شـویـد ؟"},  // do you want to leave the program?
    {ControlClass::Button, IDC_EXIT_YES, kDefaultButtonStyle, 85, 35, 35, 12, L"آری"},  // yes
    {ControlClass::Button, IDC_EXIT_NO, kButtonStyle, 35, 35, 35, 12, L"خیر"},          // no
    {ControlClass::Button, -1, kGroupBoxStyle, 5, 1, 145, 55, nullptr},
};

}  // namespace

const DialogTemplate kHelpTemplate{kModalDialogStyle,
                                   kSecondaryDialogExStyle,
                                   50,
                                   50,
                                   300,
                                   245,
                                   L"Arial",
                                   10,
                                   L" راهــنــمــایــی  ",
                                   kHelpControls,
                                   std::size(kHelpControls)};

const DialogTemplate kAboutTemplate{kModalDialogStyle,
                                    kSecondaryDialogExStyle,
                                    50,
                                    50,
                                    150,
                                    230,
                                    L"Arial",
                                    10,
                                    L" دربـــــــاره  ",
                                    kAboutControls,
                                    std::size(kAboutControls)};

// Without an owner the question is placed from the screen's top-left corner.
const DialogTemplate kExitConfirmTemplate{kModalDialogStyle,
                                          kSecondaryDialogExStyle,
                                          100,
                                          50,
                                          155,
                                          60,
                                          L"Arial",
                                          10,
                                          L"خـــروج از ســیــســتــم ",
                                          kExitConfirmControls,
                                          std::size(kExitConfirmControls)};
