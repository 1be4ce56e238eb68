#pragma once

#include <QString>
#include <QUndoCommand>

class MenuDocument;
class TDynaArray;

// A step on the category list. After it is taken or taken back, the list
// selects the category the step concerned, so that what is selected and the
// products shown belong to the same category as before.
class TCategoryStep : public QUndoCommand {
public:
    using QUndoCommand::QUndoCommand;
    // The category to select after the step was taken (`undone` false) or
    // taken back, given the one selected before; -1 for none.
    virtual int selectionAfter(int selectedBefore, bool undone) const = 0;

protected:
    // Where the category selected before stands once category `removed` has
    // gone: -1 when it was that one.
    static int SelectionAfterRemoving(int selectedBefore, int removed);
};

// Puts a category into the document or takes it out. While it is out, the
// command owns the category's product array with all products and texts.
class TAddRemoveCategory : public TCategoryStep {
public:
    // Adds a new, empty category `name` at `index`.
    static TAddRemoveCategory* Add(MenuDocument& doc, int index, const QString& name);
    // Removes category `index` with its products.
    static TAddRemoveCategory* Remove(MenuDocument& doc, int index);
    ~TAddRemoveCategory() override;

    void redo() override;
    void undo() override;
    int selectionAfter(int selectedBefore, bool undone) const override;

private:
    TAddRemoveCategory(MenuDocument& doc, int index, bool adding, const QString& text);
    void putIn();
    void takeOut();

    MenuDocument& doc_;
    const int index_;
    const bool adding_;
    QString name_;
    TDynaArray* products_ = nullptr; // owned while the category is out
};

// Gives category `index` another name.
class TRenameCategory : public TCategoryStep {
public:
    TRenameCategory(MenuDocument& doc, int index, const QString& name);
    void redo() override;
    void undo() override;
    int selectionAfter(int, bool) const override { return index_; }

private:
    MenuDocument& doc_;
    const int index_;
    const QString old_;
    const QString new_;
};

// Exchanges two categories: a move of category `b` to place `a`.
class TSwapCategories : public TCategoryStep {
public:
    TSwapCategories(MenuDocument& doc, int a, int b, const QString& text);
    void redo() override;
    void undo() override { redo(); }
    // The moved category, where the step took it or took it back to.
    int selectionAfter(int, bool undone) const override { return undone ? b_ : a_; }

private:
    MenuDocument& doc_;
    const int a_;
    const int b_;
};
