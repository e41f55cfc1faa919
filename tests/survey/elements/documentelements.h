#pragma once
// Survey documents for the page-element tests: their elements come from a
// short pattern, one word per element:
//   Q  a question      C  a choice question   N  a numeric question
//   P  a page break    X  an inserted text
//   T( a table start   )T a table end     H( a theme   )H a theme end
//   S( a sub-questionnaire start          )S its end
// The closing question ends the list.
#include "base/fontfunctions.h"
#include "base/streamio.h"
#include "platform/tfont.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/iproprietesvultar.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/iquestionquanti.h"
#include "survey/model/questionessai.h"
#include "survey/model/tobjinfostructuredv.h"

#include <map>
#include <QStringList>

// A question that turns into a numeric classic question titled with its
// label.
class TQuestionPage : public TQuestionEssai
{
public:
    DECLARE_CLASS_NAME(TQuestionPage, TQuestionEssai)
    using TQuestionEssai::TQuestionEssai;
    TVultarQuestion* GetVultarQuestion() const override
    {
        auto q = New<TvultarQuanti>();
        q->FTitre.SetText(Libelle());
        return q.release();
    }
};

// The choice and numeric questions come with a later library. This choice
// question turns back into the classic question it was made from.
class TDVQuali : public TObjetDVBase, public IQuestionQuali, public IRepQualiVultar
{
public:
    DECLARE_CLASS_NAME(TDVQuali, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}
    TTypeRepQuali RepQuali() const override { return FRepQuali; }
    bool Expanded() const override { return true; }
    bool IsCurseur() const override { return FCurseur; }
    void SetRepQuali(TTypeRepQuali Value) override { FRepQuali = Value; }
    TVultarQuestion* GetVultarQuestion() const override
    {
        auto q = New<TvultarQuali>();
        q->FTitre.SetText(Libelle());
        q->NbrRep = 1;
        return q.release();
    }
    TTypeRepQuali FRepQuali = TTypeRepQuali::tqUneSeule;
    bool FCurseur = false;
};

class TDVQuanti : public TQuestionPage, public IQuestionQuanti
{
public:
    DECLARE_CLASS_NAME(TDVQuanti, TQuestionPage)
    using TQuestionPage::TQuestionPage;
    bool UseBarreDefilement() const override { return FBarre; }
    bool FBarre = false;
};

inline void RegisterElementsPage()
{
    RegistreClassesObjetsDV();
    RegisterQuestionEssai();
    RegisterObjetDV<TQuestionPage>();
    RegisterObjetDV<TDVQuali>();
    RegisterObjetDV<TDVQuanti>();
}

inline std::unique_ptr<TObjetDV> CreeElementPage(TLDVNode& doc, const QString& classe,
                                                 const QString& texte = {})
{
    return ClassesObjetsDV().Create(classe, &doc, texte);
}

// Appends the elements of the pattern and the closing question, then walks.
inline void ConstruitPage(TLDVNode& doc, const char* motif)
{
    static const std::map<QString, QString> classes = {
        {QStringLiteral("Q"), QStringLiteral("TQuestionPage")},
        {QStringLiteral("C"), QStringLiteral("TDVQuali")},
        {QStringLiteral("N"), QStringLiteral("TDVQuanti")},
        {QStringLiteral("P"), QStringLiteral("TDVSautDePage")},
        {QStringLiteral("X"), QStringLiteral("TDVInsertTexte")},
        {QStringLiteral("T("), QStringLiteral("TDVDebTableau")},
        {QStringLiteral(")T"), QStringLiteral("TDVFinTableau")},
        {QStringLiteral("H("), QStringLiteral("TDVTheme")},
        {QStringLiteral(")H"), QStringLiteral("TDVFinTheme")},
        {QStringLiteral("S("), QStringLiteral("TDVSousQuestionnaireV2")},
        {QStringLiteral(")S"), QStringLiteral("TDVFinSousQuestionnaireV2")},
    };
    for (const QString& mot : QString::fromLatin1(motif).split(u' ', Qt::SkipEmptyParts))
        doc.AddObjetDV(CreeElementPage(doc, classes.at(mot), mot));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
    doc.Maj();
}

template <class T> T* ElementA(const TLDVNode& doc, int i)
{
    return dynamic_cast<T*>(doc.GetObjetDV(i));
}

// The bytes an element writes after the block of the element base.
inline QByteArray BlocPropre(TObjetDV& element)
{
    TMemoryStream base;
    element.TObjetDV::SaveStream(base);
    TMemoryStream tout;
    element.SaveStream(tout);
    return tout.Data().mid(base.Data().size());
}

// The element's payload with its own block replaced by `propre`, as the
// size-prefixed form its reader takes.
inline QByteArray AvecBlocPropre(TObjetDV& element, const QByteArray& propre)
{
    TMemoryStream base;
    element.TObjetDV::SaveStream(base);
    const QByteArray charge = base.Data() + propre;
    TMemoryStream enregistrement;
    StreamWriteInt32(enregistrement, static_cast<qint32>(charge.size()));
    enregistrement.Write(charge.constData(), charge.size());
    return enregistrement.Data();
}

// Reads a payload made by AvecBlocPropre into the element.
inline void Relit(TObjetDV& element, const QByteArray& enregistrement)
{
    TMemoryStream flux(enregistrement);
    element.LoadFromStream(flux);
}

// The whole record of the element (class name, size, payload).
inline QByteArray Enregistrement(TObjetDV& element)
{
    TMemoryStream flux;
    element.SaveToStream(flux);
    return flux.Data();
}
