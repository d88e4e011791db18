// The table view's logic over plain grid models and the editing fixture's
// document: what the table tests and the clipboard fuzz target work on.
#pragma once

#include "DispListCore.h"
#include "ScenwrightEditFixture.h"

#include <memory>
#include <string>

class PlainPane : public CCellPaneModel {
public:
    void SendNotify(CCellNotifyInfo&) override {}
};

class TestGrid : public CCellGridModel {
public:
    PlainPane fixed, scroll;
    TestGrid() { AttachPanes(&fixed, &scroll); }
    void Create() { SetUpPanes(); }
};

struct TableEnv {
    CEditEnv edit;
    TestGrid grids[Scenwright::GRID_COUNT];
    std::unique_ptr<CDispListCore> core;
    TableEnv()
    {
        core = std::make_unique<CDispListCore>(*edit.doc);
        for (int i = 0; i < Scenwright::GRID_COUNT; ++i)
            core->SetGrid(i, &grids[i]);
        core->ConfigureGrids();
        for (TestGrid& g : grids)
            g.Create();
        core->InsertInitialRows();
        core->FillAll();
        edit.Reset();
    }
    CScenwrightDoc& doc() { return *edit.doc; }
    std::vector<std::string>& messages() { return edit.prompts().messages; }
    std::string Text(int grid, int row, int column)
    {
        CString t;
        grids[grid].GetLineItem(row, column, t);
        return std::string(t);
    }
    double Number(int grid, int row, int column)
    {
        double v = 0;
        grids[grid].GetLineItem(row, column, &v);
        return v;
    }
    // Types a text or number into a cell and ends the edit.
    void Type(int grid, int row, int column, const char* text)
    {
        const std::string old = Text(grid, row, column);
        grids[grid].SetLineItem(row, column, text);
        core->OnEditEnd(grid, column, row, 0, old.c_str());
    }
    void TypeNumber(int grid, int row, int column, double value)
    {
        const double old = Number(grid, row, column);
        grids[grid].SetLineItem(row, column, value);
        core->OnEditEnd(grid, column, row, old, "");
    }
};
