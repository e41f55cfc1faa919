#pragma once
// A document made from a questionnaire of tens of thousands of questions
// takes seconds: whoever waits for it (the opening's wait window) is told
// between the conversion's steps, so that it stays painted and its meter
// moves. Installed for a scope on the thread that converts; with nothing
// installed (the model's tests, batch work) the conversion runs as it is.
#include <functional>
#include <QtGlobal>

class AvancementConversion
{
public:
    // `Fait` steps of `Total` done.
    using Fonction = std::function<void(qint32 Fait, qint32 Total)>;

    explicit AvancementConversion(Fonction f);
    ~AvancementConversion();
    AvancementConversion(const AvancementConversion&) = delete;
    AvancementConversion& operator=(const AvancementConversion&) = delete;

    // The conversion's steps: the last one installed and still in scope
    // is told.
    static void Signale(qint32 Fait, qint32 Total);

private:
    Fonction FFonction;
    AvancementConversion* FPrecedent;
};
