/*
 * Turns scene and element trees held in memory into XML text and passes that text to the generator
 * context to be written. Content code fills the trees through chained setters that return the node
 * they were called on; two recursive walkers, one for scene objects and one for plain nodes, then
 * emit them depth first through an XmlWriter. Attribute values are kept as strings, so a number
 * takes its final form when it is set, not when it is written.
 */
#include "tools/assetgen/framework/SceneWriter.h"

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/XmlWriter.h"

namespace
{
void WriteNode(XmlWriter& xml, const GenXmlNode& node);

// Attributes go out before the child elements because they belong to the start tag. The "objects"
// and "animators" wrappers appear only when they have content, and an empty mType gives no type
// attribute.
void WriteObject(XmlWriter& xml, const char* element, const GenSceneObject& object)
{
    xml.Open(element);
    if (!object.mType.empty())
        xml.Attr("type", object.mType);
    for (const auto& attribute : object.mAttributes)
        xml.Attr(attribute.first.c_str(), attribute.second);
    for (const GenXmlNode& node : object.mElements)
        WriteNode(xml, node);
    if (!object.mChildren.empty())
    {
        xml.Open("objects");
        for (const GenSceneObject& child : object.mChildren)
            WriteObject(xml, "object", child);
        xml.Close();
    }
    if (!object.mAnimators.empty())
    {
        xml.Open("animators");
        for (const GenAnimator& animator : object.mAnimators)
        {
            xml.Open("animator");
            xml.Attr("type", animator.mType);
            for (const auto& attribute : animator.mAttributes)
                xml.Attr(attribute.first.c_str(), attribute.second);
            xml.Close();
        }
        xml.Close();
    }
    xml.Close();
}

void WriteNode(XmlWriter& xml, const GenXmlNode& node)
{
    xml.Open(node.mName.c_str());
    for (const auto& attribute : node.mAttributes)
        xml.Attr(attribute.first.c_str(), attribute.second);
    for (const GenXmlNode& child : node.mChildren)
        WriteNode(xml, child);
    xml.Close();
}
} // namespace

GenSceneObject& GenSceneObject::Set(const std::string& key, const std::string& value)
{
    // Appending keeps the attributes in call order; a repeated key adds a second entry and leaves
    // the first in place.
    mAttributes.push_back({key, value});
    return *this;
}

GenSceneObject& GenSceneObject::Set(const std::string& key, double value)
{
    return Set(key, XmlWriter::FormatNumber(value));
}

GenSceneObject& GenSceneObject::Set(const std::string& key, int value)
{
    // Without this overload an int, such as a packed frame id, would convert to double and go
    // through FormatNumber.
    return Set(key, std::to_string(value));
}

GenSceneObject& GenSceneObject::Point(const std::string& key, double x, double y)
{
    return Set(key, XmlWriter::FormatNumber(x) + "," + XmlWriter::FormatNumber(y));
}

int GenFrameId(int atlasId, int frame)
{
    // Atlas 3 and frame 5 give 3 * 65536 + 5 = 196613. The mask keeps a large or negative frame
    // out of the atlas bits, so frame 65536 wraps to 0.
    return (atlasId << 16) | (frame & 0xFFFF);
}

std::string GenSceneXml(const GenSceneObject& root)
{
    XmlWriter xml;
    WriteObject(xml, "scene", root);
    return xml.Result();
}

bool GenWriteScene(const GenContext& context, const std::string& relative, const GenSceneObject& root)
{
    return context.WriteText(relative, GenSceneXml(root));
}

GenXmlNode& GenXmlNode::Set(const std::string& key, const std::string& value)
{
    mAttributes.push_back({key, value});
    return *this;
}

GenXmlNode& GenXmlNode::Set(const std::string& key, double value)
{
    return Set(key, XmlWriter::FormatNumber(value));
}

GenXmlNode& GenXmlNode::Set(const std::string& key, int value)
{
    return Set(key, std::to_string(value));
}

GenXmlNode& GenXmlNode::Add(const GenXmlNode& child)
{
    mChildren.push_back(child);
    return *this;
}

GenXmlNode GenSceneNode(const std::string& element, const GenSceneObject& object)
{
    GenXmlNode node(element);
    if (!object.mType.empty())
        node.Set("type", object.mType);
    for (const auto& attribute : object.mAttributes)
        node.Set(attribute.first, attribute.second);
    for (const GenXmlNode& child : object.mElements)
        node.Add(child);
    if (!object.mChildren.empty())
    {
        GenXmlNode objects("objects");
        for (const GenSceneObject& child : object.mChildren)
            objects.Add(GenSceneNode("object", child));
        // Add stores a copy, so the wrapper has to be complete before it is attached.
        node.Add(objects);
    }
    return node;
}

std::string GenXmlText(const GenXmlNode& root)
{
    XmlWriter xml;
    WriteNode(xml, root);
    return xml.Result();
}

bool GenWriteXml(const GenContext& context, const std::string& relative, const GenXmlNode& root)
{
    return context.WriteText(relative, GenXmlText(root));
}
