#pragma once
// A classic question that the survey document cannot carry whole (a GUID,
// key-variable or program question, a linked text cell, a closed question
// whose labels do not fit the document's answers...) in a study that
// already holds respondents. The element keeps the question's definition
// and syntax items as they were read and writes them back, so that the
// record of the rewritten questionnaire still matches the data file; what
// the document's editing commands change without touching the record (the
// title, help lines, information text, short title, branch, comments,
// correction, the texts of its labels) goes to the file with it, and a
// change the kept definition cannot take (a label added, removed or moved)
// stops the classic file from being written. A question respondents answer,
// or a transition screen, is shown (in the pages, on the paper form, in the
// entry windows) by an ordinary element the document builds from the kept
// definition (`ElementMontre`); that element is never saved.
#include "survey/model/tobjetdvbase.h"

#include <memory>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TVultarQuestion;

class TDVQuestionConservee : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVQuestionConservee, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    // A new copy of the kept question; null when nothing is kept.
    TVultarQuestion* GetVultarQuestion() const override;
    // Keeps a copy of TVQ's definition and syntax items.
    bool SetVultarQuestion(TVultarQuestion* TVQ) override;
    // The same, with the question's record of the old layout when its
    // questionnaire has that layout (VersionAncienne below 22): the stream
    // definition trims texts that the old record keeps as they are.
    void ConserveQuestion(TVultarQuestion& TVQ, quint8 VersionAncienne);
    void Init(const QString& Fld) override;
    using TObjetDVBase::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}
    // Labels added, removed or moved: the kept definition cannot take them.
    QString MotifPerteVultar() const override;

    // Why the question is kept, for the editors' information lines.
    const QString& Motif() const { return FMotif; }
    void SetMotif(const QString& Value) { FMotif = Value; }
    // The class of the kept question; empty when nothing is kept.
    QString ClasseConservee() const;

    // The ordinary element that shows the question, null until the document
    // builds one; it was built from the definition `Empreinte` gave then.
    TObjetDV* ElementMontre() const { return FMontre.get(); }
    const QByteArray& EmpreinteMontre() const { return FEmpreinteMontre; }
    // What the shown element depends on: the kept definition with what the
    // document changed in it.
    QByteArray Empreinte() const;
    // Takes a new shown element. The previous one stays alive with this
    // element: the drawings of an earlier paper layout or the lists of an
    // earlier page generation may still point at it.
    void SetElementMontre(std::unique_ptr<TObjetDV> Element, const QByteArray& Empreinte);

private:
    // What the document's editing commands change in the element without
    // touching the record, as texts and numbers.
    struct Editables
    {
        QStringList aide;
        QString info, court;
        qint32 renvoi = 0;
        QStringList commentaires; // findings, observations and levels, answered and not
        QStringList correction;
        QStringList libelles, courts; // of its answers
    };
    Editables EditablesActuels() const;
    // The kept question as read, numbered as the element, without the
    // document's changes; null when nothing is kept.
    std::unique_ptr<TVultarQuestion> QuestionLue() const;
    // The document's changes put into Q, the kept question: every property
    // that differs from what the element held when it took the question.
    void AppliqueEditions(TVultarQuestion& Q) const;
    // For an element read without them: the editable properties it held
    // when it took the kept question, made again from that question.
    void RetientEditablesDeLaQuestion();

    QByteArray FDefinition; // the question's stream record: type code, then its block
    QStringList FSyntaxe;   // its syntax lines, numbered as question 1
    QString FMotif;
    QByteArray FAncien;          // the old layout's record, empty for a stream-layout questionnaire
    quint8 FVersionAncienne = 0; // the version that record was written in
    // The element's editable properties when it took the question (made
    // again from the kept question for a document saved before they were
    // kept).
    Editables FEditablesLus;
    bool FAvecEditablesLus = false;
    std::unique_ptr<TObjetDV> FMontre;
    QByteArray FEmpreinteMontre;
    std::vector<std::unique_ptr<TObjetDV>> FMontresAnciens;
};
