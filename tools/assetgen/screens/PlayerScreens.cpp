// The player list "1024_chose_player.sxm", the name entry "1024_enter_name_win.sxm", the options
// "1024_options.sxm", the help "1024_help.sxm" with its demonstration script, and the quit warning
// "1024_quit_warning.sxm", with their sheet "1024_player_screens.rxm" and the player list's wall.
// The modal screens are parchment windows in wooden frames over a dimming overlay.
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/AtlasTable.h"
#include "tools/assetgen/UiKit.h"
#include "tools/assetgen/XmlWriter.h"
#include "tools/assetgen/framework/SceneWriter.h"
#include "tools/assetgen/screens/PlayerScreensArt.h"

namespace
{
// Coordinates that are joined into "x,y" strings are already text when Set receives them, so they
// take the writer's own number format here.
std::string XmlNumber(double value)
{
    return XmlWriter::FormatNumber(value);
}

// Ink is what Text uses unless told otherwise, for writing on parchment. The parchment colour is
// for text lying straight on the player list's darker wall.
const char* const kInkColour = "255,46,33,24";
const char* const kParchmentColour = "255,241,227,194";
const char* const kTitleFont = "assets/fonts/48_name_windows.fnt";
const char* const kNameFont = "assets/fonts/40_name.fnt";
const char* const kTextFont = "assets/fonts/28_text.fnt";
const char* const kSmallFont = "assets/fonts/18_text.fnt";
const char* const kSheet = "1024_player_screens.rxm";
const char* const kWall = "1024_player_screens_backdrop.rxm";

// Geometry of the player list's pad (image pixels from its top left) and its place on screen.
const int kPadWidth = 500, kPadHeight = 580;
// The pad's centre, because its image is added centred: 500 by 580 pixels around (400, 405) cover
// x 150 to 650 and y 115 to 695.
const double kPadX = 400, kPadY = 405;
// Top of row 0 in the pad image, and the distance between rows. The painted lines, the row objects
// and the touch rectangle are worked out from this pair, so they stay aligned when it changes.
// Five rows end at 70 + 5 * 96 = 550, inside the pad's 580.
const double kFirstRow = 70, kRowHeight = 96;
// PaintDigitChip writes a single character, so no more than nine rows could be numbered.
const int kRows = 5;

// The options sliders: the grooves' centre and the knob's travel either side of it.
const double kSliderX = 600;
// The knob's centre runs from 450 to 750. With a 52 pixel knob that reaches 776 at the right, just
// inside the 360 pixel groove, which ends at 780.
const double kSliderTravel = 150;

// The help picture and the number hidden in it (picture pixels from its top left).
const int kPictureWidth = 340, kPictureHeight = 250;
// The picture's centre on screen; the image covers x 175 to 515 and y 235 to 485.
const double kPictureX = 345, kPictureY = 360;
// Shared by the hidden number and its lit twin, so that the second lands exactly over the first.
// The angle is in radians, and a negative one turns the digit anticlockwise on screen.
const double kNumberX = 236, kNumberY = 172, kNumberSize = 46, kNumberAngle = -0.3;
const char* const kHiddenNumber = "7";

// What WriteSheet leaves for the scene writers: the ids of the two atlases and the place of each
// named image within them.
struct Sheet
{
    // Both atlas ids stay -1 until the end of WriteSheet, so Id gives usable results only after
    // that has run.
    int mAtlas = -1;
    int mWallAtlas = -1;
    int mWall = 0;
    // Holds the index that the atlas builder returned for each image, not the id that goes into a
    // scene file; Id joins it with mAtlas.
    std::map<std::string, int> mFrames;

    // Looks a name up at generation time, so a misspelt one shows in the log. The -1 it then
    // returns is the value that Object takes as "no frame".
    int Id(const std::string& name) const
    {
        auto found = mFrames.find(name);
        if (found == mFrames.end())
        {
            GenLog("player screens: no frame %s", name.c_str());
            return -1;
        }
        return GenFrameId(mAtlas, found->second);
    }
};

// One labelled button face. mName builds the frame names "plate_<name>_up" and
// "plate_<name>_down", mLabel is the text painted on it, and mBrass chooses brass over parchment.
struct PlateSpec
{
    const char* mName;
    const char* mLabel;
    bool mBrass;
    int mWidth;
};

// Brass marks the main action of a screen and parchment the others. Two plates read "Delete": the
// wide parchment one opens the list's button column, the brass one confirms in the small window,
// so their names must differ.
const PlateSpec kPlates[] = {
    {"ok", "OK", true, 200},          {"quit", "Quit", true, 200},         {"cancel", "Cancel", false, 200},
    {"back", "Back", false, 200},     {"new", "New player", true, 250},    {"rename", "Rename", false, 250},
    {"delete", "Delete", false, 250}, {"delete_yes", "Delete", true, 200},
};

// Paints and writes both atlases and fills the sheet. It has to run before any scene writer,
// because they turn frame names into ids through it.
bool WriteSheet(const GenContext& context, Sheet& sheet)
{
    // A single random stream runs through the paint calls in order. Adding, removing or moving a
    // call that draws from it therefore changes the grain and strokes of the images painted after
    // it.
    GenRandom random = context.Random(0x5C4EE2);
    AtlasBuilder wall("player_screens_backdrop");
    wall.mPadding = 0;
    // The anchor is the top left corner here, unlike the centred images of the sheet, which is why
    // the wall object is later placed at (0, 0).
    sheet.mWall = wall.Add("studio_wall", PaintStudioWall(1024, 768, random), 0, 0);
    bool ok = wall.Write(context, std::string("assets/resource_win/") + kWall,
                         "assets/resource_win/1024_player_screens_backdrop.jpg");

    AtlasBuilder atlas("player_screens");
    auto add = [&](const std::string& name, const GenImage& image)
    { sheet.mFrames[name] = atlas.AddCentred(name, image); };
    // A small tile is enough, as Darkness stretches it over the whole screen.
    add("darkness", GenPaintDarkness(32));
    // Serves three windows: the quit warning, the name entry and the delete confirmation inside
    // the player list.
    add("window_small", PaintScreenWindow(600, 330, random));
    add("window_options", PaintScreenWindow(680, 520, random));
    add("window_help", PaintScreenWindow(800, 620, random));
    add("notepad", PaintNotepad(kPadWidth, kPadHeight, kRows, kFirstRow, kRowHeight, random));
    // Chips are named from 1 like the digits on them, while the rows count from 0: row 0 shows
    // "chip1".
    for (int i = 0; i < kRows; ++i)
        add("chip" + std::to_string(i + 1), PaintDigitChip(56, i + 1, random));
    add("underline", PaintUnderline(330, 22, random));
    add("field", PaintField(440, 76, random));
    add("cursor", PaintInkBar(4, 42));
    add("quill", PaintQuill(56, 56));
    add("groove", GenPaintGroove(360, 36, 2.2, 14, 4, 0, random));
    add("knob", GenPaintKnob(52, 5, 3, 5, 1.6));
    // Both states have the same size, so one can replace the other in the same spot without a
    // jump.
    add("switch_on", PaintSwitch(120, 56, true, random));
    add("switch_off", PaintSwitch(120, 56, false, random));
    // The word is both part of the frame name and the key by which PaintBadge picks its drawing,
    // so a new icon needs a branch there.
    for (const char* icon : {"music", "sound", "brush", "screen"})
        add(std::string("badge_") + icon, PaintBadge(56, icon));
    // Each plate is painted raised and pressed under the suffixes that Button appends.
    for (const PlateSpec& plate : kPlates)
    {
        add(std::string("plate_") + plate.mName + "_up",
            PaintLabelPlate(plate.mWidth, 72, plate.mLabel, plate.mBrass, false, random));
        add(std::string("plate_") + plate.mName + "_down",
            PaintLabelPlate(plate.mWidth, 72, plate.mLabel, plate.mBrass, true, random));
    }
    add("round_back_up", PaintBackRound(84, false, random));
    add("round_back_down", PaintBackRound(84, true, random));
    add("help_picture", PaintHelpPicture(kPictureWidth, kPictureHeight, kHiddenNumber, kNumberX, kNumberY, kNumberSize,
                                         kNumberAngle, random));
    // The lit digit is 5 percent larger than the hidden one, 48.3 against 46, so it covers the
    // painted digit beneath it.
    add("help_number", PaintLitNumber(90, 90, kHiddenNumber, kNumberSize * 1.05, kNumberAngle));
    add("help_glow", PaintGlow(140));
    // The brush is anchored at its tip instead of its centre, so a position given to the object is
    // the point the brush touches. The painter and the anchor must receive the same value.
    const int tip = 6;
    sheet.mFrames["help_brush"] = atlas.Add("help_brush", PaintPointerBrush(120, tip), tip, tip);
    // The sheet is written even if the wall failed, and the earlier failure is kept in the result.
    ok &= atlas.Write(context, std::string("assets/resource_win/") + "1024_player_screens.rxm",
                      "assets/resource_win/1024_player_screens.png");
    // The ids are asked for by the names given to the two builders above; rename them together.
    sheet.mAtlas = GenAtlasId("player_screens");
    sheet.mWallAtlas = GenAtlasId("player_screens_backdrop");
    return ok;
}

// Scene-file elements.

GenXmlNode Object(const char* type, const std::string& id, int frame, double x, double y, double z)
{
    GenXmlNode node("object");
    node.Set("type", type).Set("str_id", id);
    // Texts and plain containers have no picture, so they pass -1 and the attribute is left out.
    if (frame != -1)
        node.Set("f", frame);
    node.Set("p", XmlNumber(x) + "," + XmlNumber(y)).Set("z", z);
    return node;
}

// Puts the children into one "objects" element and adds that to the node itself. Give a child its
// attributes and its own children before passing it on, as WriteEnterName does with the input
// field.
GenXmlNode& WithChildren(GenXmlNode& node, const std::vector<GenXmlNode>& children)
{
    GenXmlNode objects("objects");
    for (const GenXmlNode& child : children)
        objects.Add(child);
    return node.Add(objects);
}

// The id is the object's name within the scene, the frame a name in the sheet; several objects may
// show the same frame under different ids.
GenXmlNode Image(const Sheet& sheet, const std::string& id, const std::string& frame, double x, double y, double z,
                 const char* type = "GImageObject")
{
    return Object(type, id, sheet.Id(frame), x, y, z);
}

GenXmlNode Darkness(const Sheet& sheet, double z)
{
    GenXmlNode node = Image(sheet, "darkness", "darkness", 512, 384, z, "FWImageObject");
    // The 32 pixel tile grows to 1056 by 800, which overlaps the 1024 by 768 screen by 16 pixels
    // on each side.
    node.Set("s", "33,25");
    return node;
}

// The position is the centre of a text box of w by h: the options labels, 260 wide at x 430, start
// at 300, just right of their badges.
GenXmlNode Text(const std::string& id, const char* font, const std::string& text, double x, double y, int w, int h,
                double z, const char* colour = kInkColour, const char* align = "cc")
{
    GenXmlNode node = Object("GTextObject", id, -1, x, y, z);
    node.Set("ts", std::to_string(w) + "," + std::to_string(h))
        .Set("font", font)
        .Set("txt", text)
        .Set("ta", align)
        .Set("c", colour);
    return node;
}

// Takes the common part of a plate's frame names. The raised frame serves twice, as the object's
// own picture and as the "up" state.
GenXmlNode Button(const Sheet& sheet, const std::string& id, const std::string& frames, double x, double y, double z)
{
    int up = sheet.Id(frames + "_up");
    GenXmlNode node = Object("GButton", id, up, x, y, z);
    node.Set("h", 1);
    GenXmlNode states("frames");
    states.Add(GenXmlNode("up").Set("f", up));
    states.Add(GenXmlNode("down").Set("f", sheet.Id(frames + "_down")));
    return node.Add(states);
}

// Lists the sheets a scene uses. The wall is named only by the player list; the modal windows get
// by with the shared sheet.
GenXmlNode Root(const char* type, const char* name, bool withWall)
{
    GenXmlNode root("scene");
    root.Set("type", type).Set("str_id", name);
    GenXmlNode resources("scene_resource");
    if (withWall)
        resources.Add(GenXmlNode("resources").Set("id", kWall));
    resources.Add(GenXmlNode("resources").Set("id", kSheet));
    root.Add(resources);
    return root;
}

GenXmlNode Value(const char* name, double value)
{
    return GenXmlNode(name).Set("value", value);
}

// The depths set the stacking used by the modal windows: overlay 0, window 1, texts 2, buttons 3.
// The two 200 pixel buttons at 400 and 624 lie evenly about the centre 512 with a gap of 24.
bool WriteQuitWarning(const GenContext& context, const Sheet& sheet)
{
    GenXmlNode root = Root("GQuitWarningScene", "quit_warning", false);
    WithChildren(root, {
                           Darkness(sheet, 0),
                           Image(sheet, "window", "window_small", 512, 384, 1, "FWImageObject"),
                           Text("title", kTitleFont, "Quit the game?", 512, 292, 520, 64, 2),
                           Text("message", kTextFont, "Your progress is saved.", 512, 362, 520, 44, 2),
                           Button(sheet, "btn_ok", "plate_quit", 400, 462, 3),
                           Button(sheet, "btn_cancel", "plate_cancel", 624, 462, 3),
                       });
    return GenWriteXml(context, "assets/resource_win/1024_quit_warning.sxm", root);
}

bool WriteEnterName(const GenContext& context, const Sheet& sheet)
{
    GenXmlNode root = Root("GEnterName", "enter_name", false);
    // The children's positions count from the field's centre. The quill at -186 sits left of the
    // writing line, and the text box, 340 wide around 10, begins at -160, exactly where PaintField
    // starts that line.
    GenXmlNode input = Image(sheet, "input", "field", 512, 364, 2, "GTextInputsObject");
    input.Set("cursor_time", 450);
    WithChildren(input, {
                            Image(sheet, "quill", "quill", -186, -4, 3, "FWImageObject"),
                            Image(sheet, "cursor", "cursor", 0, 0, 4, "FWImageObject"),
                            Text("input_text", kNameFont, "", 10, 0, 340, 60, 4),
                        });
    WithChildren(root, {
                           Darkness(sheet, 0),
                           Image(sheet, "window", "window_small", 512, 384, 1, "FWImageObject"),
                           Text("title", kTitleFont, "Enter your name", 512, 284, 520, 64, 2),
                           input,
                           Text("hint", kSmallFont, "Letters and digits, then Enter", 512, 418, 480, 30, 2),
                           Button(sheet, "btn_ok", "plate_ok", 512, 474, 3),
                       });
    return GenWriteXml(context, "assets/resource_win/1024_enter_name_win.sxm", root);
}

bool WriteOptions(const GenContext& context, const Sheet& sheet)
{
    GenXmlNode root = Root("GOptions", "options", false);
    GenXmlNode settings("slider_settinds");
    // The borders are offsets from the centre, the same measure as the knob's own x, so they are
    // given as -150 and 150 and not as screen positions.
    settings.Add(Value("center_x", kSliderX))
        .Add(Value("left_border", -kSliderTravel))
        .Add(Value("right_border", kSliderTravel));
    root.Add(settings);

    std::vector<GenXmlNode> objects = {
        Darkness(sheet, 0),
        Image(sheet, "window", "window_options", 512, 384, 1, "FWImageObject"),
        Text("title", kTitleFont, "Options", 512, 186, 520, 64, 2),
    };
    // The order matters: the loops below give the first two rows sliders and the last two
    // switches, by index. The rows lie 76 pixels apart.
    struct Row
    {
        const char* badge;
        const char* label;
        double y;
    } rows[] = {{"badge_music", "Music", 262},
                {"badge_sound", "Sounds", 338},
                {"badge_brush", "Brush cursor", 414},
                {"badge_screen", "Full screen", 490}};
    for (const Row& row : rows)
    {
        objects.push_back(Image(sheet, std::string(row.badge), row.badge, 262, row.y, 2, "FWImageObject"));
        objects.push_back(
            Text(std::string("label_") + row.badge, kTextFont, row.label, 430, row.y, 260, 44, 2, kInkColour, "lc"));
    }
    // A knob's x is measured from its groove's centre, which lies at the slider's centre x.
    const char* sliders[2][2] = {{"music_slider", "music"}, {"sound_slider", "sound"}};
    // The knob is a child of its groove and starts in the middle. Its y of 0 keeps it on the
    // groove's line whatever row that is in.
    for (int i = 0; i < 2; ++i)
    {
        GenXmlNode groove = Image(sheet, sliders[i][0], "groove", kSliderX, rows[i].y, 2, "FWImageObject");
        GenXmlNode knob = Image(sheet, sliders[i][1], "knob", 0, 0, 3);
        knob.Set("h", 1);
        WithChildren(groove, {knob});
        objects.push_back(groove);
    }
    const char* pairs[2][2] = {{"flip_off", "flip_on"}, {"fullscreen_off", "fullscreen_on"}};
    // A switch is two objects in the same place, one per state. Both are written alike, and the
    // scene file does not say which is showing.
    for (int i = 0; i < 2; ++i)
    {
        GenXmlNode off = Image(sheet, pairs[i][0], "switch_off", 700, rows[2 + i].y, 2);
        GenXmlNode on = Image(sheet, pairs[i][1], "switch_on", 700, rows[2 + i].y, 2);
        off.Set("h", 1);
        on.Set("h", 1);
        objects.push_back(off);
        objects.push_back(on);
    }
    objects.push_back(Button(sheet, "back", "plate_back", 512, 570, 3));
    WithChildren(root, objects);
    return GenWriteXml(context, "assets/resource_win/1024_options.sxm", root);
}

// Starts one step of the script; the caller adds what its type needs, mostly "a" as the start
// value, "b" as the end value and "time" as the duration. Delays count from the start of the
// cycle, not from the previous step.
GenXmlNode Animator(const char* type, const char* object, double delay)
{
    GenXmlNode node("animator");
    node.Set("type", type).Set("object", object).Set("delay_to_start", delay);
    return node;
}

std::string PointText(double x, double y)
{
    return XmlNumber(x) + "," + XmlNumber(y);
}

bool WriteHelp(const GenContext& context, const Sheet& sheet)
{
    GenXmlNode root = Root("GHelp", "help", false);
    // Turns the number's place in the picture into screen coordinates: 345 - 170 + 236 = 411
    // across and 360 - 125 + 172 = 407 down.
    const double numberX = kPictureX - kPictureWidth / 2.0 + kNumberX;
    const double numberY = kPictureY - kPictureHeight / 2.0 + kNumberY;
    // The brush waits just right of the picture, whose edge is at 515.
    const double restX = 540, restY = 440;

    // Glow 3, number 4 and brush 5 stack above the picture at 2. The first two start transparent,
    // the same state the script sets at the head of each cycle.
    GenXmlNode glow = Image(sheet, "help_glow", "help_glow", numberX, numberY, 3);
    glow.Set("a", 0);
    GenXmlNode number = Image(sheet, "help_number", "help_number", numberX, numberY, 4);
    number.Set("a", 0);
    WithChildren(root, {
                           Darkness(sheet, 0),
                           Image(sheet, "window", "window_help", 512, 384, 1, "FWImageObject"),
                           Text("title", kTitleFont, "How to play", 512, 132, 560, 64, 2),
                           Image(sheet, "help_picture", "help_picture", kPictureX, kPictureY, 2),
                           glow,
                           number,
                           Image(sheet, "help_brush", "help_brush", restX, restY, 5),
                           Text("help_caption", kTextFont, "", 712, 340, 330, 230, 3),
                           Text("help_found", kTextFont, "Found 0 / 40", kPictureX, 516, 320, 40, 3),
                           Text("help_rules", kSmallFont,
                                "Find all forty before the clock runs out. A wrong click costs ten seconds.", 512, 572,
                                720, 30, 3),
                           Button(sheet, "back", "plate_back", 512, 636, 3),
                       });

    // One cycle of the demonstration: the brush travels to the hidden number, taps it, the number
    // lights up and the count goes up; then everything goes back for the next round.
    const std::string rest = PointText(restX, restY);
    // As the brush is anchored at its tip, aiming at the number's centre puts the tip on the
    // digit.
    const std::string target = PointText(numberX, numberY);
    GenXmlNode script("animationas");
    // The last fade ends at 8.0 + 0.6 = 8.6, which leaves a short pause before the restart. A
    // longer script needs a larger value here.
    script.Set("time_to_restart", 9.0);
    script.Add(Animator("settext", "help_caption", 0.05).Set("text", "Forty numbers are hidden in every painting."));
    script.Add(Animator("settext", "help_found", 0.05).Set("text", "Found 0 / 40"));
    // Equal start and end values make this a jump: it puts the brush back without visible travel.
    script.Add(Animator("pos", "help_brush", 0.05).Set("a", rest).Set("b", rest).Set("time", 0.05));
    script.Add(Animator("alpha", "help_number", 0.05).Set("a", 0).Set("b", 0).Set("time", 0.05));
    script.Add(Animator("alpha", "help_glow", 0.05).Set("a", 0).Set("b", 0).Set("time", 0.05));
    script.Add(Animator("settext", "help_caption", 2.0).Set("text", "Look closely. When you spot one, click it."));
    script.Add(Animator("pos", "help_brush", 2.0).Set("a", rest).Set("b", target).Set("time", 1.4));
    // The move ends at 2.0 + 1.4 = 3.4, so the tap starts once the brush has arrived. It shrinks
    // until 3.65 and is back at full size by 3.8.
    script.Add(Animator("scale", "help_brush", 3.5).Set("a", "1,1").Set("b", "0.8,0.8").Set("time", 0.15));
    script.Add(Animator("scale", "help_brush", 3.65).Set("a", "0.8,0.8").Set("b", "1,1").Set("time", 0.15));
    script.Add(Animator("alpha", "help_number", 3.7).Set("a", 0).Set("b", 255).Set("time", 0.3));
    // The digit springs past its size and settles: 0.6 to 1.35 until 4.0, then down to 1 by 4.25.
    // The second step must start at the value and moment where the first ends.
    script.Add(Animator("scale", "help_number", 3.7).Set("a", "0.6,0.6").Set("b", "1.35,1.35").Set("time", 0.3));
    script.Add(Animator("scale", "help_number", 4.0).Set("a", "1.35,1.35").Set("b", "1,1").Set("time", 0.25));
    script.Add(Animator("alpha", "help_glow", 3.7).Set("a", 0).Set("b", 230).Set("time", 0.3));
    script.Add(Animator("scale", "help_glow", 3.7).Set("a", "0.4,0.4").Set("b", "1.2,1.2").Set("time", 0.5));
    script.Add(Animator("settext", "help_found", 3.8).Set("text", "Found 1 / 40"));
    script.Add(
        Animator("settext", "help_caption", 4.6).Set("text", "Be quick: the time left on the clock adds a bonus."));
    // Starts from the 230 that the glow had reached, so there is no jump in brightness.
    script.Add(Animator("alpha", "help_glow", 5.6).Set("a", 230).Set("b", 0).Set("time", 1.0));
    script.Add(Animator("pos", "help_brush", 6.2).Set("a", target).Set("b", rest).Set("time", 1.2));
    script.Add(Animator("alpha", "help_number", 8.0).Set("a", 255).Set("b", 0).Set("time", 0.6));
    root.Add(script);
    return GenWriteXml(context, "assets/resource_win/1024_help.sxm", root);
}

bool WriteChosePlayer(const GenContext& context, const Sheet& sheet)
{
    GenXmlNode root = Root("GChosePlayer", "chose_player", true);
    // The touch rectangle of row 0 in screen units; row i lies one row height lower.
    const double rowLeft = kPadX - kPadWidth / 2.0 + 10;
    // Row 0 starts at 405 - 290 + 70 = 185 and at 400 - 250 + 10 = 160 across. The last of the
    // five begins at 569 and ends at 665, still on the pad.
    const double rowTop = kPadY - kPadHeight / 2.0 + kFirstRow;
    GenXmlNode rect("start_rect");
    rect.Set("pos", PointText(rowLeft, rowTop)).Set("size", PointText(kPadWidth - 20, kRowHeight));
    root.Add(rect);

    std::vector<GenXmlNode> rows;
    for (int i = 0; i < kRows; ++i)
    {
        // Measured from the pad's centre, as the rows are its children. The ruled line lies 8
        // pixels above a row's lower edge, so the middle of the writing space is 4 above the row's
        // middle. Row 0: -290 + 70 + 48 - 4 = -176.
        double y = -kPadHeight / 2.0 + kFirstRow + kRowHeight * (i + 0.5) - 4;
        std::string n = std::to_string(i);
        // The chip lies left of the pad's red margin and the name box right of it: in image pixels
        // the chip covers 34 to 90, the margin is at 102 and the box starts at 122.
        rows.push_back(Image(sheet, "dig" + n, "chip" + std::to_string(i + 1), -188, y, 3, "FWImageObject"));
        rows.push_back(Text("text" + n, kNameFont, "", 52, y, 360, 60, 4));
        rows.push_back(Image(sheet, "under" + n, "underline", 52, y + 28, 3, "FWImageObject"));
    }
    GenXmlNode pad = Image(sheet, "notepad", "notepad", kPadX, kPadY, 2, "FWImageObject");
    WithChildren(pad, rows);

    // An empty container at (0, 0), so its children keep plain screen coordinates. Depths from 50
    // up put it, with its own overlay, above the rest of the screen, which stays at 4 or below.
    GenXmlNode box = Object("FWSceneObject", "small_window", -1, 0, 0, 50);
    WithChildren(box, {
                          Darkness(sheet, 50),
                          Image(sheet, "small_window_frame", "window_small", 512, 384, 51, "FWImageObject"),
                          Text("small_window_title", kTextFont, "", 512, 326, 500, 150, 52),
                          Button(sheet, "delete_user_per", "plate_delete_yes", 400, 462, 53),
                          Button(sheet, "cancel_del", "plate_cancel", 624, 462, 53),
                      });

    // The wall's frame comes from the other atlas, so its id is built directly; Id searches only
    // the shared sheet.
    WithChildren(root, {
                           Object("FWImageObject", "wall", GenFrameId(sheet.mWallAtlas, sheet.mWall), 0, 0, 0),
                           Text("title", kTitleFont, "Players", kPadX, 62, 520, 64, 3, kParchmentColour),
                           pad,
                           Text("hint", kSmallFont, "Click a name to play as that player.", 812, 236, 300, 50, 3,
                                kParchmentColour),
                           Button(sheet, "add_user", "plate_new", 812, 318, 3),
                           Button(sheet, "edit_user", "plate_rename", 812, 408, 3),
                           Button(sheet, "delete_user", "plate_delete", 812, 498, 3),
                           Button(sheet, "go_to_menu", "round_back", 72, 696, 3),
                           box,
                       });
    return GenWriteXml(context, "assets/resource_win/1024_chose_player.sxm", root);
}

// The sheet goes first because the rest depends on it. The &= does not cut the work short: each
// file is attempted, and the result is false if one of them failed.
bool GeneratePlayerScreens(const GenContext& context)
{
    Sheet sheet;
    bool ok = WriteSheet(context, sheet);
    ok &= WriteQuitWarning(context, sheet);
    ok &= WriteEnterName(context, sheet);
    ok &= WriteOptions(context, sheet);
    ok &= WriteHelp(context, sheet);
    ok &= WriteChosePlayer(context, sheet);
    return ok;
}

// The constructor of this static object runs at program start and hands the generator over under
// its name, so nothing here calls it directly.
GenRegistration sPlayerScreens("player_screens", 420, GeneratePlayerScreens);
} // namespace
