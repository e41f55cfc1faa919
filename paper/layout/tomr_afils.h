#pragma once
// First-generation containers: an answer (box and text), a closed question
// (title and answers), a table (title, answer headers, question rows) and a
// header block of texts.
#include "paper/layout/tcustomomr.h"

#include <QList>
#include <QStringList>

class TOMR_RectAUR;
class TOMR_Texte;

class TOMR_AFils : public TCustomOMR_QOMB
{
public:
    DECLARE_CLASS_NAME(TOMR_AFils, TCustomOMR_QOMB)
    ~TOMR_AFils() override;

    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    // The children's union grown by 20 on every side.
    void CalculRect() override;
    void MetLeTitre(const QString& S) override;
    bool EstSel(const TCustomOMR* Sel) const override;
    TCustomOMR* Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel) override;
    void SetParent(TCustomPage* Page) override;
    bool GrilleH() const override;
    bool GrilleV() const override;
    // The children move with the container.
    void SetGauche(qint32 Value) override;
    void SetHaut(qint32 Value) override;

    qint32 AjouteFils(TCustomOMR* Fils);
    qint32 FilsCount() const { return qint32(FFils.size()); }
    TCustomOMR* GetFils(qint32 Index) const;
    // Extremite: 0 right, 1 top, 2 bottom, 3 left.
    virtual qint32 MaxEnfant(qint32 Extremite) const;
    virtual qint32 MinEnfant(qint32 Extremite) const;

protected:
    void LibereFils();
    QList<TCustomOMR*> FFils;
};

class TOMR_Reponse : public TOMR_AFils
{
public:
    DECLARE_CLASS_NAME(TOMR_Reponse, TOMR_AFils)
    // Strings: text, width, font name, size, style bits, colour.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void SetHeight(qint32 Value) override;
    void SetWidth(qint32 Value) override;
    QString TheText() const override;
    TOMR_RectAUR* Case() const;
};

class TOMR_Question : public TOMR_AFils
{
public:
    DECLARE_CLASS_NAME(TOMR_Question, TOMR_AFils)
    // Strings: width, title, then one per answer.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    QString DonneAUR1() override;
    QString TheText() const override;
    QStringList LesReponses() const;

    qint32 NbDeReponses = 1;
};

class TOMR_Question_QOMB : public TOMR_Question
{
public:
    DECLARE_CLASS_NAME(TOMR_Question_QOMB, TOMR_Question)
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
};

class TOMR_Tableau : public TOMR_AFils
{
public:
    DECLARE_CLASS_NAME(TOMR_Tableau, TOMR_AFils)
    // Strings: total width, title, NbCol, NbRep, NbRep headers, then rows.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    QString DonneAUR1() override;
    QString TheText() const override;
    QStringList LesReponses() const;
    QStringList LesQuestions() const;
    void ClearQuestion();
    void MetQuestion(const QString& S);

    QString NomPol = QStringLiteral("Arial");
    qint32 TaillePol = 9;
    quint8 StylePol = 0;
    TColor CoulPol = 0;
    qint32 NbCol = 1;
    qint32 NbRep = 0;
    qint32 NbDeReponses = 1;

private:
    // The box of (header, row), placed through its snapping setters.
    void PlaceCase(TOMR_RectAUR& Case, const TCustomOMR& Entete, const TCustomOMR& Ligne) const;
};

class TOMR_Tableau_QOMB : public TOMR_Tableau
{
public:
    DECLARE_CLASS_NAME(TOMR_Tableau_QOMB, TOMR_Tableau)
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
};

class TOMR_EnteteQOMB : public TOMR_AFils
{
public:
    DECLARE_CLASS_NAME(TOMR_EnteteQOMB, TOMR_AFils)
    // Strings: TailleH, then pairs (text, font as text).
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    qint32 TailleH() const { return FTailleH; }
    void SetTailleH(qint32 Value);
    qint32 Count() const { return FilsCount(); }

private:
    qint32 FTailleH = 0;
};

// Retitles a container whose first child is a first-generation text: the
// title takes S and the container's width, and the other children and the
// container's bottom move by whole rows as the title's height changed;
// false (nothing done) for any other container.
bool MetLeTitreOMR1(TCustomOMR& Conteneur, const QList<TCustomOMR*>& Fils, const QString& S);

// Empties a container's child list, then frees each child it held; a child
// whose freeing throws does not stop the others.
void LibereListeFils(QList<TCustomOMR*>& Fils);

// Registers the first-generation classes by name.
void RegisterPaperOMR1Classes();
