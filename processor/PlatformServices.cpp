#include "PlatformServices.h"

namespace
{
/** Cancels a web stream from its own thread when the deadline passes. curl's own limits stop a
    connection that stalls for a few seconds, but not a server that drips bytes just fast enough,
    nor one that keeps answering slowly across redirects. */
class StreamDeadline : private juce::Thread
{
public:
    StreamDeadline (juce::WebInputStream& streamToCancel, int timeoutMs)
        : juce::Thread ("Corvanta fetch deadline")
        , stream (streamToCancel)
        , deadline (juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs)
    {
        startThread();
    }

    ~StreamDeadline() override
    {
        {
            // Once this is set the stream is never touched again, so it may be destroyed.
            const juce::ScopedLock sl (lock);
            finished = true;
        }

        wake.signal();
        stopThread (-1);
    }

private:
    void run() override
    {
        const auto remaining = (int) (deadline - juce::Time::getMillisecondCounter());

        if (remaining > 0 && wake.wait (remaining))
            return;

        const juce::ScopedLock sl (lock);

        if (! finished)
            stream.cancel();
    }

    juce::WebInputStream& stream;
    const juce::uint32 deadline;
    juce::WaitableEvent wake;
    juce::CriticalSection lock;
    bool finished = false;
};
} // namespace

PlatformServices::PlatformServices()
{
#if CORVANTA_VERSION_CHECK
    fetchText = fetchTextOverHttp;
#else
    fetchText = [] (const juce::URL&)
    { return juce::String(); };
#endif

    openUrl = [] (const juce::URL& url)
    { url.launchInDefaultBrowser(); };
    openDocument = openDocumentAsFileUrl;

    // The dialog lives until it answers, until the next dialog replaces it, or until these
    // services go; it never outlives the code that owns its callback.
    chooseFile = [activeChooser = std::make_shared<std::unique_ptr<juce::FileChooser>>()] (const FileDialog& dialog, std::function<void (const juce::File&)> onResult)
    {
        const auto flags = juce::FileBrowserComponent::canSelectFiles
                           | (dialog.save ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
                                          : juce::FileBrowserComponent::openMode);

        *activeChooser = std::make_unique<juce::FileChooser> (dialog.title, dialog.initialFileOrDirectory, dialog.filePatterns);
        (*activeChooser)->launchAsync (flags, [onResult = std::move (onResult)] (const juce::FileChooser& chooser)
            {
                if (onResult)
                    onResult (chooser.getResult()); });
    };

    showMenu = [] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> onResult)
    {
        juce::PopupMenu copy (menu);
        copy.showMenuAsync (options, [onResult = std::move (onResult)] (int id)
            {
                if (onResult)
                    onResult (id); });
    };

    showMessage = [] (const juce::String& title, const juce::String& message)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
    };

    askToConfirm = [] (const juce::String& title, const juce::String& question, const juce::String& confirmText, std::function<void (bool)> onAnswer)
    {
        auto* callback = juce::ModalCallbackFunction::create ([onAnswer = std::move (onAnswer)] (int result)
            {
                if (onAnswer)
                    onAnswer (result != 0); });

        juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, title, question, confirmText, "Cancel", nullptr, callback);
    };

    now = []
    { return juce::Time::getCurrentTime(); };
    random01 = []
    { return juce::Random().nextFloat(); };
}

PlatformServices::~PlatformServices()
{
    // On its own the pool gives a running job five seconds and then kills its thread; a fetch
    // may take a little longer than that, so wait for it here. Jobs not yet started are dropped.
    backgroundJobs.removeAllJobs (false, -1);
}

void PlatformServices::runInBackground (std::function<void()> job)
{
    if (job)
        backgroundJobs.addJob (std::move (job));
}

juce::String PlatformServices::fetchTextOverHttp (const juce::URL& url)
{
    const auto scheme = url.getScheme();

    if (scheme != "http" && scheme != "https")
        return {};

    juce::WebInputStream stream (url, false);
    stream.withConnectionTimeout (connectionTimeoutMs).withNumRedirectsToFollow (maxRedirects);

    char reply[maxReplyBytes];
    int replyBytes = 0;

    {
        const StreamDeadline deadline (stream, totalTimeoutMs);

        if (stream.connect (nullptr))
        {
            while (replyBytes < maxReplyBytes)
            {
                const auto bytesRead = stream.read (reply + replyBytes, maxReplyBytes - replyBytes);

                if (bytesRead <= 0)
                    break;

                replyBytes += bytesRead;
            }
        }
    }

    // A cancelled transfer, one redirect too many or any other transfer error gives nothing,
    // even when part of a body had arrived.
    if (stream.isError() || ! juce::CharPointer_UTF8::isValidString (reply, replyBytes))
        return {};

    return juce::String::createStringFromData (reply, replyBytes);
}

void PlatformServices::openDocumentAsFileUrl (const juce::File& file)
{
    if (! file.existsAsFile())
        return;

    // JUCE would run an executable document; a file: address always goes to the desktop's
    // opener instead. The address stands in double quotes in a shell command, where "$" is the
    // only character the address escaping leaves that the shell would still expand.
    juce::Process::openDocument (juce::URL (file).toString (false).replace ("$", "%24"), {});
}
