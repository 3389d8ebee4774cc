#!/usr/bin/env python3
"""Writes drive.nmea: a drive east along 52.52 N across the edge at 13.5 E
between JO62rm and JO62sm, one fix a second from 14:01:50 UTC on
2026-12-31, as RMC and GGA sentences of a receiver:

- 8 fixes approaching the edge from the west (the first ones let gpsd find
  the receiver's kind), then 3 closer to it;
- 6 fixes that jitter across it, never more than 3 m from it, each on the
  east side for one second only;
- the crossing: 3 fixes east of it from 14:02:07, the third one 2 s after the
  first, then 3 more going away from it to 70 m;
- 6 seconds without a fix (RMC status V, GGA quality 0);
- 4 fixes again, further east;
- 2 fixes 90 m north of the next edge, in JO62sn: a crossing at once, by
  distance, that also marks the end of the drive.

Run it again after changing it: python3 make_drive.py > drive.nmea
"""

START = 14 * 3600 + 1 * 60 + 50
LATITUDE = 52.52

LONGITUDES = (
    [13.4985 + 0.0001 * k for k in range(8)]
    + [13.4994, 13.4996, 13.4998]
    + [13.50003, 13.49997, 13.50004, 13.49996, 13.50002, 13.49998]
    + [13.50003, 13.50006, 13.50009, 13.5003, 13.5006, 13.5010]
    + [None] * 6
    + [13.5012, 13.5014, 13.5016, 13.5018]
    + [(52.5425, 13.5018), (52.5425, 13.5019)]
)


def sentence(body):
    checksum = 0
    for ch in body:
        checksum ^= ord(ch)
    return "$%s*%02X\r\n" % (body, checksum)


def degrees_minutes(value, width):
    whole = int(abs(value))
    return "%0*d%07.4f" % (width, whole, (abs(value) - whole) * 60)


def main():
    out = []
    for i, lon in enumerate(LONGITUDES):
        t = START + i
        hms = "%02d%02d%02d.00" % (t // 3600, t // 60 % 60, t % 60)
        lat = degrees_minutes(LATITUDE, 2) + ",N"
        if lon is None:
            out.append(sentence("GPRMC,%s,V,,,,,,,311226,,,N" % hms))
            out.append(sentence("GPGGA,%s,,,,,0,00,99.9,,M,,M,," % hms))
            continue
        if isinstance(lon, tuple):
            lat = degrees_minutes(lon[0], 2) + ",N"
            lon = lon[1]
        pos = lat + "," + degrees_minutes(lon, 3) + ",E"
        out.append(sentence("GPRMC,%s,A,%s,10.0,90.0,311226,,,A" % (hms, pos)))
        out.append(sentence("GPGGA,%s,%s,1,08,1.0,40.0,M,45.0,M,," % (hms, pos)))
    print("".join(out), end="")


if __name__ == "__main__":
    main()
