#pragma once

#include "engine/core/IGVector.h"

class FWSceneObject;
class OSXMLElement;
struct SDescAnim;

// A looping script of timed actions on the named objects under mRoot. Times are seconds.
class GAnimations
{
public:
    // The owning scene passes itself as the root.
    explicit GAnimations(FWSceneObject* root = nullptr);
    virtual ~GAnimations();

    // Reads "time_to_restart" and the "animator" children (unknown types skipped); always true.
    static bool Load(OSXMLElement* element, GAnimations& list);
    void Update(float dtSeconds);
    // Every descriptor's countdown becomes its delay.
    void Restart();

    float mTimeToRestart;
    float mRestartCountdown;
    FWSceneObject* mRoot;        // not owned
    IGVector<SDescAnim*> mDescs; // owned

private:
    GAnimations(const GAnimations&) = delete;
    GAnimations& operator=(const GAnimations&) = delete;
    void Fire(SDescAnim* desc);
};
