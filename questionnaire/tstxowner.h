#pragma once
#include <memory>
#include <QString>

class TStx;
class TStxGroupe;
class TStxQuota;

// What the syntax-line reader needs of a questionnaire: its question count
// and somewhere to put what the lines describe. The questionnaire implements
// it; tests use a small recorder.
class TStxOwner
{
public:
    virtual ~TStxOwner() = default;

    // Number of questions items may attach to.
    virtual int NbQuestionsStx() const = 0;
    // Hands over an item for question `question` (1-based display position,
    // already checked to be in range). A computed question also takes the
    // decimals of a `TStxCalcule`.
    virtual void AttacherStx(int question, std::unique_ptr<TStx> item) = 0;
    virtual void AjouterRotation(std::unique_ptr<TStxGroupe> groupe) = 0;
    virtual void AjouterQuotaDyn(std::unique_ptr<TStxQuota> quota) = 0;
    virtual void SetImageFond(const QString& image) = 0;
    // A line kept unread, written back at the top of the syntax text.
    virtual void GarderLigne(const QString& ligne) = 0;
};
