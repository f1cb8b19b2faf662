/*
 * Keeps the built-in table that pairs each menu text index with its language-file key and its
 * default text. MakeDefaultMenuTexts copies the defaults into a fresh array, GetMenuTextKey looks
 * up a key by index, and CModelLang::Load replaces every entry of its bound array with the text
 * read from the model's language file.
 */
#include "models/common/modeltext.h"

#include "device/langfile.h"

namespace {

// key is the element name looked up in the language file; text is the built-in fallback.
struct MenuTextDef {
    const char* key;
    const wchar_t* text;
};

// Row i belongs to MenuTextIndex i, so the rows must follow the enum: row 18 is "str_menu_default"
// for MENU_TEXT_DEFAULT, row 49 the throttle for MENU_TEXT_JOY_Z.
const MenuTextDef kMenuTexts[MENU_TEXT_COUNT] = {
    {"str_menu_keyboard", L"键盘"},
    {"str_menu_joystick", L"按键"},
    {"str_menu_joy_aix", L"轴"},
    {"str_menu_Mouse", L"鼠标"},
    {"str_menu_msLclick", L"鼠标左键"},
    {"str_menu_msRclick", L"鼠标右键"},
    {"str_menu_msMclick", L"鼠标中键"},
    {"str_menu_msK4click", L"鼠标4键"},
    {"str_menu_msK5click", L"鼠标5键"},
    {"str_menu_msK6click", L"鼠标6键"},
    {"str_menu_msK7click", L"鼠标7键"},
    {"str_menu_msK8click", L"鼠标8键"},
    {"str_menu_msXAixsLeft", L"鼠标-X 轴"},
    {"str_menu_msXAixsRight", L"鼠标+X 轴"},
    {"str_menu_msYAixsUp", L"鼠标-Y 轴"},
    {"str_menu_msYAixsDown", L"鼠标+Y 轴"},
    {"str_menu_msWhellUp", L"鼠标-滚轮"},
    {"str_menu_msWhellDown", L"鼠标+滚轮"},
    {"str_menu_default", L"默认"},
    {"str_menu_joy_value_key1", L"1号键"},
    {"str_menu_joy_value_key2", L"2号键"},
    {"str_menu_joy_value_key3", L"3号键"},
    {"str_menu_joy_value_key4", L"4号键"},
    {"str_menu_joy_value_key5", L"5号键"},
    {"str_menu_joy_value_key6", L"6号键"},
    {"str_menu_joy_value_key7", L"7号键"},
    {"str_menu_joy_value_key8", L"8号键"},
    {"str_menu_joy_value_key9", L"9号键"},
    {"str_menu_joy_value_key10", L"10号键"},
    {"str_menu_joy_value_key11", L"11号键"},
    {"str_menu_joy_value_key12", L"12号键"},
    {"str_menu_joy_value_key13", L"13号键"},
    {"str_menu_joy_value_key14", L"14号键"},
    {"str_menu_joy_value_key15", L"15号键"},
    {"str_menu_joy_value_key16", L"16号键"},
    {"str_menu_joy_value_key17", L"POV2-上"},
    {"str_menu_joy_value_key18", L"POV2-下"},
    {"str_menu_joy_value_key19", L"POV2-左"},
    {"str_menu_joy_value_key20", L"POV2-右"},
    {"str_menu_joy_value_key21", L"21号键"},
    {"str_menu_joy_value_key22", L"22号键"},
    {"str_menu_joy_value_pov_up", L"POV1-上"},
    {"str_menu_joy_value_pov_down", L"POV1-下"},
    {"str_menu_joy_value_pov_left", L"POV1-左"},
    {"str_menu_joy_value_pov_right", L"POV1-右"},
    {"str_menu_joy_value_x_aix_left", L"-X axes"},
    {"str_menu_joy_value_x_aix_right", L"+X axes"},
    {"str_menu_joy_value_y_aix_up", L"-Y axes"},
    {"str_menu_joy_value_y_aix_down", L"+Y axes"},
    {"str_menu_joy_value_z_aix", L"Throttle"},
    {"str_menu_joy_value_rz_aix_left", L"-RZ axes"},
    {"str_menu_joy_value_rz_aix_right", L"+RZ axes"},
    {"str_menu_joy_value_rx_aix", L"RX"},
    {"str_menu_joy_value_ry_aix", L"RY"},
    {"str_menu_joy_value_slider", L"Slide"},
    {"str_menu_joy_value_x_aix", L"X axes"},
    {"str_menu_joy_value_y_aix", L"Y axes"},
    {"str_menu_joy_value_rz_aix", L"Twist"},
};

} // namespace

const char* GetMenuTextKey(int index) {
    // Any index outside 0 to MENU_TEXT_COUNT - 1, negative ones included, yields nullptr rather
    // than reading past the table.
    return index >= 0 && index < MENU_TEXT_COUNT ? kMenuTexts[index].key : nullptr;
}

MenuTextArray MakeDefaultMenuTexts() {
    MenuTextArray texts;
    for (int i = 0; i < MENU_TEXT_COUNT; ++i)
        texts[i] = kMenuTexts[i].text;
    return texts;
}

void CModelLang::Load() {
    pugi::xml_document doc;
    // On a failed load the array keeps whatever it held, usually the built-in defaults.
    if (!LoadLangFile(m_fileName, doc))
        return;
    // A file that parses is taken as a whole: a key it lacks leaves its text empty.
    pugi::xml_node root = GetLangRoot(doc);
    // Writes through the reference to the array the object was constructed with, so the owner's
    // texts change in place.
    for (int i = 0; i < MENU_TEXT_COUNT; ++i)
        m_texts[i] = GetLangText(root, kMenuTexts[i].key);
}
