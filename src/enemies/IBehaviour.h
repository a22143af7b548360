#pragma once

// One enemy behaviour: the controller starts it when the enemy is ready and stops it at every counted hit.
class IBehaviour {
public:
    virtual ~IBehaviour() = default;
    virtual void PerformAction() = 0;
    virtual void StopAction() = 0;
};
