#pragma once
// Documents built from a short pattern for the node-list tests: each word is
// one element, in document order, and the closing element ends the list.
//   Q   a question            Cn  a choice question with n answers
//   O   a plain element       P   a page break      E  a notice recorder
//   T(  a table start         )T  a table end
//   H(  a theme               )H  a theme end
//   S(  a sub-questionnaire   )S  its end           X  an inserted text
#include "elementsessai.h"
#include "survey/document/tldvnode.h"

#include <QStringList>

inline std::unique_ptr<TObjetDV> CreeElement(TLDVNode& doc, const QString& classe, const QString& texte = {})
{
    return ClassesObjetsDV().Create(classe, &doc, texte);
}

// A choice question with n answers named after it ("Q" + its text + a letter).
inline std::unique_ptr<TObjetDV> CreeQuali(TLDVNode& doc, int reponses,
                                           const QString& texte = QStringLiteral("C"))
{
    std::unique_ptr<TObjetDV> question = CreeElement(doc, QStringLiteral("TDVQuali"), texte);
    for (int k = 0; k < reponses; ++k)
        question->AddChild(CreeElement(doc, QStringLiteral("TDVReponse"), texte + QChar(u'A' + k)));
    return question;
}

inline std::unique_ptr<TObjetDV> CreeMot(TLDVNode& doc, const QString& mot)
{
    static const QList<std::pair<QString, QString>> classes = {
        {QStringLiteral("Q"), QStringLiteral("TQuestionEssai")},
        {QStringLiteral("O"), QStringLiteral("TObjetDV")},
        {QStringLiteral("P"), QStringLiteral("TDVSautDePage")},
        {QStringLiteral("E"), QStringLiteral("TDVEspion")},
        {QStringLiteral("T("), QStringLiteral("TDVDebTableau")},
        {QStringLiteral(")T"), QStringLiteral("TDVFinTableau")},
        {QStringLiteral("H("), QStringLiteral("TDVTheme")},
        {QStringLiteral(")H"), QStringLiteral("TDVFinTheme")},
        {QStringLiteral("S("), QStringLiteral("TDVSousQuestionnaireV2")},
        {QStringLiteral(")S"), QStringLiteral("TDVFinSousQuestionnaireV2")},
        {QStringLiteral("X"), QStringLiteral("TDVInsertTexte")},
        {QStringLiteral("R"), QStringLiteral("TDVRefEssai")},
    };
    if (mot.startsWith(u'C'))
        return CreeQuali(doc, mot.mid(1).toInt());
    for (const auto& [cle, classe] : classes)
        if (cle == mot)
            return CreeElement(doc, classe, mot);
    return nullptr;
}

// Appends the elements of the pattern and the closing element, then walks.
inline void Construit(TLDVNode& doc, const char* motif)
{
    for (const QString& mot : QString::fromLatin1(motif).split(u' ', Qt::SkipEmptyParts))
        doc.AddObjetDV(CreeMot(doc, mot));
    doc.AddObjetDV(CreeElement(doc, QStringLiteral("TDVQuali")));
    doc.Maj();
}

// The element of every entry, in order.
inline std::vector<TObjetDV*> Elements(const TLDVNode& doc)
{
    std::vector<TObjetDV*> elements;
    for (int i = 0; i < doc.Count(); ++i)
        elements.push_back(doc.GetObjetDV(i));
    return elements;
}
