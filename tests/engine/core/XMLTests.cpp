/*
 * Parses short XML texts and files with OSXMLDocument and checks the OSXMLElement views it hands
 * out. A test reaches the root through GetRootElement and walks on with FirstChildElement and
 * NextSiblingElement, where a null name matches whichever element comes next. Views belong to
 * their document and are used while it is alive, whereas Clone gives an element that the test
 * itself deletes. The later tests cover the nesting limit, deletion through a view, and reads at
 * the very end of a text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "CoreTestSupport.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"

namespace
{
// The preview sits between two levels so that a search by name has something to skip. The levels
// differ in their first child (text, a comment, nothing), the cases GetText has to tell apart.
const char* kPack = "<?xml version=\"1.0\"?>\n"
                    "<!-- level pack -->\n"
                    "<pack id=\"3\" name=\"Harbour\">\n"
                    "  <level sxm=\"a.sxm\">first</level>\n"
                    "  <preview image=\"p.png\"/>\n"
                    "  <level sxm=\"b.sxm\"><!-- note -->text</level>\n"
                    "  <level sxm=\"c.sxm\"></level>\n"
                    "</pack>\n";

// Builds depth elements inside one another with balanced tags, so Nested(2) opens two and closes
// two. The text is well-formed, so a refusal points to the depth limit.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; i++)
        text += "<a>";
    for (int i = 0; i < depth; i++)
        text += "</a>";
    return text;
}
} // namespace

TEST(OSXMLTest, RootAttributesTextsAndSiblings)
{
    OSXMLDocument doc;
    ASSERT_TRUE(doc.Parse(kPack));
    OSXMLElement* root = doc.GetRootElement();
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("pack", root->GetName());
    EXPECT_STREQ("Harbour", root->GetAttribute("name"));
    EXPECT_EQ(nullptr, root->GetAttribute("Name")) << "case-sensitive";
    EXPECT_EQ(nullptr, root->GetText()) << "first child is an element";
    EXPECT_EQ(root, doc.GetRootElement()) << "one view per element";

    OSXMLElement* first = root->FirstChildElement("level");
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("first", first->GetText());
    OSXMLElement* second = first->NextSiblingElement("level");
    ASSERT_NE(nullptr, second);
    EXPECT_STREQ("b.sxm", second->GetAttribute("sxm")) << "the preview is skipped";
    EXPECT_EQ(nullptr, second->GetText()) << "begins with a comment";
    OSXMLElement* third = second->NextSiblingElement("level");
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(nullptr, third->GetText()) << "empty element";
    EXPECT_EQ(nullptr, third->NextSiblingElement("level"));
    EXPECT_EQ(nullptr, root->FirstChildElement("missing"));
    EXPECT_STREQ("preview", first->NextSiblingElement(nullptr)->GetName());
}

TEST(OSXMLTest, SetAttributeReplacesOnlyExisting)
{
    OSXMLDocument doc;
    ASSERT_TRUE(doc.Parse(kPack));
    OSXMLElement* root = doc.GetRootElement();
    root->SetAttribute("name", "Cove");
    root->SetAttribute("extra", "x");
    EXPECT_STREQ("Cove", root->GetAttribute("name"));
    EXPECT_EQ(nullptr, root->GetAttribute("extra"));
    root->SetName("bundle");
    EXPECT_STREQ("bundle", root->GetName());
}

TEST(OSXMLTest, CloneOutlivesItsDocument)
{
    // Declared outside the inner block so that the checks after it run once the document, and the
    // level the clone was made from, are destroyed.
    OSXMLElement* clone = nullptr;
    {
        OSXMLDocument doc;
        ASSERT_TRUE(doc.Parse(kPack));
        OSXMLElement* level = doc.GetRootElement()->FirstChildElement("level");
        clone = level->Clone();
        ASSERT_NE(nullptr, clone);
        EXPECT_NE(level, clone);
        clone->SetAttribute("sxm", "changed.sxm");
        EXPECT_STREQ("a.sxm", level->GetAttribute("sxm")) << "a deep copy";
    }
    EXPECT_STREQ("changed.sxm", clone->GetAttribute("sxm"));
    EXPECT_STREQ("first", clone->GetText());
    EXPECT_EQ(nullptr, clone->NextSiblingElement("level")) << "belongs to no document";
    OSXMLElement* pack = nullptr;
    {
        OSXMLDocument doc;
        ASSERT_TRUE(doc.Parse(kPack));
        pack = doc.GetRootElement()->Clone();
    }
    OSXMLElement* level = pack->FirstChildElement("level");
    ASSERT_NE(nullptr, level);
    EXPECT_STREQ("c.sxm", level->NextSiblingElement("level")->NextSiblingElement("level")->GetAttribute("sxm"));
    // The clones belong to no document, so the test deletes them. The level found inside pack is
    // part of it and must not be deleted as well.
    delete pack;
    delete clone;
}

TEST(OSXMLTest, LoadFileAndFailures)
{
    std::string folder = MakeTestFolder("xml");
    std::string path = folder + "/pack.conf";
    WriteAll(path, "<pack>\r\n<level sxm=\"a\">x\r\ny</level>\r\n</pack>\r\n");
    OSXMLDocument doc;
    ASSERT_TRUE(doc.LoadFile(path.c_str()));
    EXPECT_STREQ("x y", doc.GetRootElement()->FirstChildElement("level")->GetText()) << "line ends, condensed";

    // The document still holds the pack loaded above, so a null root afterwards shows that a
    // failed load drops the earlier content.
    EXPECT_FALSE(doc.LoadFile((folder + "/missing.xml").c_str()));
    EXPECT_EQ(nullptr, doc.GetRootElement());
    EXPECT_FALSE(doc.Parse("<a><b></a>"));
    EXPECT_FALSE(doc.Parse(""));
    EXPECT_TRUE(doc.Parse("<!-- only a comment --><?pi x?><r/>"));
    EXPECT_STREQ("r", doc.GetRootElement()->GetName());
}

TEST(OSXMLTest, DeepNestingIsRefused)
{
    // Pairs a text with whether it must parse. Some accepted texts hold many '<' or spaces without
    // real depth. Others sit exactly at the limit: r plus Nested(kMaxDepth - 1) is kMaxDepth
    // levels, as the tags inside the attribute value are not elements.
    struct Case
    {
        std::string text;
        bool parses;
    } cases[] = {
        {Nested(OSXMLDocument::kMaxDepth), true},
        {Nested(OSXMLDocument::kMaxDepth + 1), false},
        {Nested(200000), false},
        {"<r>" + std::string(100000, ' ') + "<x/>" + "</r>", true},
        {"<r a=\"<b><b><b>\">" + Nested(OSXMLDocument::kMaxDepth - 1) + "</r>", true},
        {"<r><!--" + std::string(3000, '<') + "--></r>", true},
        // The parser ends these at their first '>': the nesting after them counts.
        {"<?x >" + Nested(OSXMLDocument::kMaxDepth + 1) + "?>", false},
        {"<r><1 \">" + Nested(OSXMLDocument::kMaxDepth + 1) + "\"></r>", false},
        {"<?xml version=\"1.0\"?><!DOCTYPE r><?pi x?>" + Nested(OSXMLDocument::kMaxDepth), true},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        OSXMLDocument doc;
        EXPECT_EQ(c.parses, doc.Parse(c.text.c_str())) << c.text.substr(0, 40);
        // For long texts the log must name the depth as the reason, since a plain syntax error
        // would also make Parse return false.
        if (!c.parses && c.text.size() > 1000)
        {
            EXPECT_TRUE(log.Contains("nested deeper")) << c.text.substr(0, 40);
        }
    }
    std::string path = MakeTestFolder("xml-deep") + "/deep.xml";
    WriteAll(path, Nested(100000));
    OSXMLDocument doc;
    EXPECT_FALSE(doc.LoadFile(path.c_str()));
}

TEST(OSXMLTest, DeletingAViewDeletesItsElement)
{
    {
        OSXMLDocument doc;
        ASSERT_TRUE(doc.Parse("<a><b/><c><d/></c><e/></a>"));
        OSXMLElement* a = doc.GetRootElement();
        delete a->FirstChildElement("b");
        EXPECT_STREQ("c", a->FirstChildElement(nullptr)->GetName()) << "b left the document";
        OSXMLElement* c = a->FirstChildElement("c");
        c->FirstChildElement("d"); // a view below the one deleted goes with it
        delete c;
        EXPECT_STREQ("e", a->FirstChildElement(nullptr)->GetName());
        EXPECT_EQ(nullptr, a->FirstChildElement("d"));
    }
    {
        OSXMLDocument doc;
        ASSERT_TRUE(doc.Parse("<a><b/></a>"));
        // Deleting the root leaves the document empty but alive: GetRootElement gives null until
        // the next successful Parse.
        delete doc.GetRootElement();
        EXPECT_EQ(nullptr, doc.GetRootElement());
        EXPECT_TRUE(doc.Parse("<r><s/></r>")) << "the document is usable again";
        EXPECT_STREQ("s", doc.GetRootElement()->FirstChildElement(nullptr)->GetName());
    }
    OSXMLElement* clone = nullptr;
    {
        OSXMLDocument doc;
        ASSERT_TRUE(doc.Parse("<a><b><x/></b><c/></a>"));
        clone = doc.GetRootElement()->Clone();
    }
    delete clone->FirstChildElement("b");
    EXPECT_STREQ("c", clone->FirstChildElement(nullptr)->GetName());
    delete clone;
}

TEST(OSXMLTest, TextEndingInsideAUtf8SequenceIsReadInBounds)
{
    // The text ends right before an unreadable page: a read past its terminator faults.
    const char* cases[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a b=\"\xf0",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a b=\"x\xf0",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xf0",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a \xf0",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><\xe2",
    };
    // mprotect works on whole pages, so the page size is asked for at run time. The first page
    // holds the text and the second is made unreadable.
    long page = sysconf(_SC_PAGESIZE);
    char* pages = static_cast<char*>(
        mmap(nullptr, static_cast<size_t>(2 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(MAP_FAILED, static_cast<void*>(pages));
    ASSERT_EQ(0, mprotect(pages + page, static_cast<size_t>(page), PROT_NONE));
    for (const char* text : cases)
    {
        size_t size = strlen(text) + 1;
        // Puts the terminator in the last readable byte. The first text is 45 bytes long, so size
        // is 46 and its 0xf0 lies at page - 2. That byte announces a four-byte sequence, and a
        // parser that stepped over four bytes unchecked would reach page + 1, inside the protected
        // page.
        char* placed = pages + page - size;
        memcpy(placed, text, size);
        OSXMLDocument doc;
        EXPECT_FALSE(doc.Parse(placed)) << text;
    }
    munmap(pages, static_cast<size_t>(2 * page));
}
