#pragma once

#include "ProcessorTestHelpers.h"
#include "controls/ControlTestHelpers.h"
#include "editor/PluginEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace EditorTest
{
/** Records what the editor asks of the world outside the process and answers as scripted. */
struct FakeServices
{
    std::atomic<int> fetches { 0 };
    juce::String reply;
    std::vector<juce::URL> openedUrls;
    std::vector<juce::File> openedDocuments;
    std::vector<float> randomNumbers; // handed out in order, then 0.5
    int randomDraws = 0;

    void install (PlatformServices& services)
    {
        services.fetchText = [this] (const juce::URL&)
        {
            ++fetches;
            return reply;
        };
        services.openUrl = [this] (const juce::URL& url)
        { openedUrls.push_back (url); };
        services.openDocument = [this] (const juce::File& file)
        { openedDocuments.push_back (file); };
        services.chooseFile = [] (const PlatformServices::FileDialog&, std::function<void (const juce::File&)>) {};
        services.showMenu = [] (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>) {};
        services.showMessage = [] (const juce::String&, const juce::String&) {};
        services.random01 = [this]
        {
            const auto index = (size_t) randomDraws++;
            return index < randomNumbers.size() ? randomNumbers[index] : 0.5f;
        };
    }
};

/** Runs queued messages until `done` holds or about two seconds have passed. */
template <typename Condition>
bool pumpUntil (Condition done)
{
    const auto end = juce::Time::getMillisecondCounter() + 2000;

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        ControlTest::pumpMessages();
        juce::Thread::sleep (1);
    }

    return true;
}

/** Lets timers and asynchronous updates run for a while. */
inline void pumpFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
    {
        ControlTest::pumpMessages();
        juce::Thread::sleep (1);
    }

    ControlTest::pumpMessages();
}

/** A prepared processor with fake services, and editors made as a host would make them. */
class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture()
    {
        fakes.install (processor.services);
        ProcessorTestHelpers::prepare (processor);
    }

    ~EditorFixture() override
    {
        editor.reset();
        ControlTest::pumpMessages();
    }

    std::unique_ptr<QenCorvantaAudioProcessorEditor> makeEditor()
    {
        return std::unique_ptr<QenCorvantaAudioProcessorEditor> (dynamic_cast<QenCorvantaAudioProcessorEditor*> (processor.createEditor()));
    }

    QenCorvantaAudioProcessorEditor& openEditor()
    {
        editor = makeEditor();
        ControlTest::pumpMessages();
        return *editor;
    }

    juce::RangedAudioParameter& parameter (const char* id) { return *processor.valueTreeState.getParameter (id); }

    FakeServices fakes;
    QenCorvantaAudioProcessor processor;
    std::unique_ptr<QenCorvantaAudioProcessorEditor> editor;
};
} // namespace EditorTest
