#pragma once
#include <string>
#include <utility>
#include <vector>

struct GenContext;

// An XML element tree for particle files: name, attributes in order, children.
struct GenXmlNode
{
    std::string mName;
    std::vector<std::pair<std::string, std::string>> mAttributes;
    std::vector<GenXmlNode> mChildren;

    explicit GenXmlNode(const std::string& name) : mName(name) {}
    GenXmlNode& Set(const std::string& key, const std::string& value);
    GenXmlNode& Set(const std::string& key, double value);
    GenXmlNode& Set(const std::string& key, int value);
    GenXmlNode& Add(const GenXmlNode& child);
};

// One animator of an animated object: its class and attributes in the written order.
struct GenAnimator
{
    std::string mType;
    std::vector<std::pair<std::string, std::string>> mAttributes;
};

// One "object" element (or the root): attributes in the written order, children, animators.
struct GenSceneObject
{
    std::string mType;
    std::vector<std::pair<std::string, std::string>> mAttributes;
    std::vector<GenSceneObject> mChildren;
    std::vector<GenAnimator> mAnimators;
    // Further child elements a class reads itself (a button's "frames", a carousel's "covers"),
    // written before the objects.
    std::vector<GenXmlNode> mElements;

    GenSceneObject& Set(const std::string& key, const std::string& value);
    GenSceneObject& Set(const std::string& key, double value);
    GenSceneObject& Set(const std::string& key, int value);
    // "x,y"
    GenSceneObject& Point(const std::string& key, double x, double y);
};

// A frame id: atlas id in the high 16 bits, frame index in the low 16.
int GenFrameId(int atlasId, int frame);

// The scene-file text of a root object (element "scene").
std::string GenSceneXml(const GenSceneObject& root);
bool GenWriteScene(const GenContext& context, const std::string& relative, const GenSceneObject& root);

// An object as an element of another name (a carousel's "template_child_object").
GenXmlNode GenSceneNode(const std::string& element, const GenSceneObject& object);
std::string GenXmlText(const GenXmlNode& root);
bool GenWriteXml(const GenContext& context, const std::string& relative, const GenXmlNode& root);
