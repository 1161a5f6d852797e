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
/** Records what the editor asks of the world outside the process and answers as scripted.
    Dialogs and menus are answered by the test: their callbacks are kept until it calls them. */
struct FakeServices
{
    std::atomic<int> fetches { 0 };
    juce::String reply;
    std::vector<juce::URL> openedUrls;
    std::vector<juce::File> openedDocuments;
    std::vector<float> randomNumbers; // handed out in order, then 0.5
    int randomDraws = 0;

    struct Dialog
    {
        PlatformServices::FileDialog request;
        std::function<void (const juce::File&)> answer;
    };
    std::vector<Dialog> dialogs;

    struct Menu
    {
        // Declared first, so destroyed last: it may own the style that the menu refers to.
        std::function<void (int)> choose;
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
    };
    std::vector<Menu> menus;

    juce::StringArray messages; // title, then text, for each message shown

    struct Question
    {
        juce::String title, text, confirmText;
        std::function<void (bool)> answer;
    };
    std::vector<Question> questions;
    juce::Time clock { 2026, 11, 14, 9, 30, 5, 0, true }; // 14 December 2026, 09:30:05 local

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
        services.chooseFile = [this] (const PlatformServices::FileDialog& request, std::function<void (const juce::File&)> answer)
        { dialogs.push_back ({ request, std::move (answer) }); };
        services.showMenu = [this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> choose)
        { menus.push_back ({ std::move (choose), menu, options }); };
        services.showMessage = [this] (const juce::String& title, const juce::String& text)
        {
            messages.add (title);
            messages.add (text);
        };
        services.askToConfirm = [this] (const juce::String& title, const juce::String& text, const juce::String& confirmText, std::function<void (bool)> answer)
        { questions.push_back ({ title, text, confirmText, std::move (answer) }); };
        services.now = [this]
        { return clock; };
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

/** Collects the assertion failures JUCE logs (in debug builds) while it exists. */
struct AssertionCounter : juce::Logger
{
    AssertionCounter() { juce::Logger::setCurrentLogger (this); }
    ~AssertionCounter() override { juce::Logger::setCurrentLogger (nullptr); }

    void logMessage (const juce::String& message) override
    {
        if (message.contains ("JUCE Assertion failure"))
            failures.add (message);
    }

    juce::StringArray failures;
};

/** A plain pointer event at a position in the component, for calling its mouse handlers. */
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return { source, position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, position, now, 1, false };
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
