#pragma once
// The page actions of an animated companion character: what it plays and
// says when a page is loaded, left or validated. Make objects with
// `New<T>()`.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

#include <QString>

class TStringList;

enum class TTypeActionPage : qint32 {
    tapNone = 0,
    tapLoadPage = 1,   // the page is loaded
    tapUnLoadPage = 2, // the page is left
    tapValidPage = 3,  // the page is validated
};

class TActionCompagnon : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TActionCompagnon"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TActionCompagnon& source);

    // "Au chargement de la page (Salue) Bonjour et bienvenue...".
    QString Text() const;
    // The script lines that play the animation and speak the text.
    void GetHTML(TStringList& tsl) const;

    QString Animation;
    QString Discours;
    TTypeActionPage Action = TTypeActionPage::tapNone;
};

class TListActionCompagnon : public TTypedListWithStream<TActionCompagnon>
{
public:
    QString ClassName() const override { return QStringLiteral("TListActionCompagnon"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    void LoadItems(TStream& flx) override;
    void SaveItems(TStream& flx) override;
    void LoadFromStream(TStream& flx) override;
    // Empties the names; `UseActions` stays.
    void Init() override;

    using TTypedListWithStream::Add;
    TActionCompagnon* Add();
    void Assign(const TListActionCompagnon& source);
    int IndexOfTypeAction(TTypeActionPage typeAction) const;
    // The script lines of every action of that event, in order.
    void GetHTML(TTypeActionPage typeAction, TStringList& tsl) const;

    bool UseActions = false;
    QString FichierCompagnon;
    QString Compagnon;
};
