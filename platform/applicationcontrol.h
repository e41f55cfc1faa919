#pragma once
#include <QList>
#include <QString>

// What the program asks of the application object outside its windows: end
// the message loop, stop the process at once, let pending events run, and
// the application-wide settings made at start-up (title, help file). Code
// asks ApplicationControl::Current() so that tests can record the requests
// instead of ending the test program.
class ApplicationControl
{
public:
    virtual ~ApplicationControl() = default;

    // The message loop ends once the current handler returns; asked before
    // the loop starts, the loop does not run at all (see Terminated).
    virtual void Terminate() = 0;
    // Ends the process at once with `exitCode`; never returns.
    [[noreturn]] virtual void Halt(int exitCode = 0) = 0;
    // Runs the events waiting in the queue, then returns.
    virtual void ProcessMessages() = 0;
    // True once Terminate was asked.
    virtual bool Terminated() const = 0;

    // The title of the application (the caption of its standard error box).
    QString Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }
    // The help file, a bare name resolved against the program folder.
    QString HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString& helpFile) { FHelpFile = helpFile; }

    static ApplicationControl& Current();
    // Installs a control (not owned); nullptr restores the Qt one. Returns the
    // control that was installed before.
    static ApplicationControl* SetCurrent(ApplicationControl* control);

private:
    QString FTitle;
    QString FHelpFile;
};

// The running QApplication.
class QtApplicationControl final : public ApplicationControl
{
public:
    void Terminate() override;
    [[noreturn]] void Halt(int exitCode = 0) override;
    void ProcessMessages() override;
    bool Terminated() const override { return FTerminated; }

private:
    bool FTerminated = false;
};

// Test double: records every request. A halt cannot let the caller go on, so
// after recording it throws `HaltRequested`, which the test catches where the
// process would have ended.
class RecordingApplicationControl final : public ApplicationControl
{
public:
    enum class TRequest { Terminate, Halt, ProcessMessages };

    struct HaltRequested
    {
        int ExitCode = 0;
    };

    void Terminate() override;
    [[noreturn]] void Halt(int exitCode = 0) override;
    // Records the request and runs the pending events, as the real one does:
    // code that waits on a posted event must see it arrive.
    void ProcessMessages() override;
    bool Terminated() const override { return FRequests.contains(TRequest::Terminate); }

    const QList<TRequest>& Requests() const { return FRequests; }
    int Count(TRequest request) const { return int(FRequests.count(request)); }
    void Clear() { FRequests.clear(); }

private:
    QList<TRequest> FRequests;
};

// Installs a control for the life of the scope.
class ScopedApplicationControl
{
public:
    explicit ScopedApplicationControl(ApplicationControl& control)
        : FPrevious(ApplicationControl::SetCurrent(&control))
    {
    }
    ~ScopedApplicationControl() { ApplicationControl::SetCurrent(FPrevious); }
    ScopedApplicationControl(const ScopedApplicationControl&) = delete;
    ScopedApplicationControl& operator=(const ScopedApplicationControl&) = delete;

private:
    ApplicationControl* FPrevious;
};
