#pragma once

// What an arrow on a bow asks of the archer who holds it.
class ArrowHolder {
  public:
    virtual ~ArrowHolder() = default;
    // The bow-drawing animation before the arrow is loosed.
    virtual void PlayBowAnim() = 0;
    // The archer's death has started: its arrow goes.
    virtual bool Dying() const = 0;

  protected:
    ArrowHolder() = default;
    ArrowHolder(const ArrowHolder&) = default;
    ArrowHolder& operator=(const ArrowHolder&) = default;
};
