#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Everything that leaves the process or waits for a person: fetching text over HTTP, opening
    a web page or a document, file dialogs, menus, messages to the user, the clock and random
    numbers. The processor owns one set, so it exists before any editor; the defaults are the real
    implementations, and tests replace the functions with fakes.

    Every function is called on the message thread, except fetchText, which blocks and is meant
    for runInBackground. Whatever waits for a person answers through a callback on the message
    thread; the caller checks that its component still exists when the answer arrives. */
struct PlatformServices
{
    PlatformServices();
    ~PlatformServices();

    /** The text behind an address, by HTTP GET: a connection time-out of 3 s, at most 5
        redirects followed, at most maxReplyBytes read and about 5 s in all. Empty on any
        failure. Blocks: never call it on the message thread. */
    std::function<juce::String (const juce::URL&)> fetchText;

    /** Opens a web page in the default browser. Only for the program's own addresses. */
    std::function<void (const juce::URL&)> openUrl;

    /** Opens a document with the application the desktop associates with its type. */
    std::function<void (const juce::File&)> openDocument;

    struct FileDialog
    {
        juce::String title;
        juce::File initialFileOrDirectory;
        juce::String filePatterns;
        bool save = false;
    };

    /** Shows a file dialog without waiting; the callback gets the chosen file, or a default
        juce::File when the user cancelled. */
    std::function<void (const FileDialog&, std::function<void (const juce::File&)>)> chooseFile;

    /** Shows a menu without waiting; the callback gets the chosen item's id, 0 when dismissed. */
    std::function<void (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>)> showMenu;

    /** Tells the user something went wrong, without waiting for an answer. */
    std::function<void (const juce::String& title, const juce::String& message)> showMessage;

    /** Asks the user to confirm an action, without waiting; the callback gets true only when
        the user chose the confirming button. */
    std::function<void (const juce::String& title, const juce::String& question, const juce::String& confirmText, std::function<void (bool)>)> askToConfirm;

    std::function<juce::Time()> now;

    /** A number in [0, 1). */
    std::function<float()> random01;

    /** Runs a job on a background thread. Jobs still running when the services are destroyed
        are waited for (fetchText's own bound limits the wait). */
    void runInBackground (std::function<void()> job);

    /** The real fetcher behind fetchText, also when the build leaves the version check out. */
    static juce::String fetchTextOverHttp (const juce::URL&);

    /** Opens a local file through a file:// address, so that an executable file is never run. */
    static void openDocumentAsFileUrl (const juce::File&);

    static constexpr int maxReplyBytes = 4096;
    static constexpr int connectionTimeoutMs = 3000;
    static constexpr int totalTimeoutMs = 5000;
    static constexpr int maxRedirects = 5;

private:
    juce::ThreadPool backgroundJobs { 1 };

    JUCE_DECLARE_NON_COPYABLE (PlatformServices)
};
